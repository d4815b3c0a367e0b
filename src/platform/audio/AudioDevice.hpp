// AudioDevice: where the mixed sound goes: a real output, or nowhere for headless runs.
#pragma once

#include <span>

namespace rd {

// Owned by the audio system. It only plays what it is fed: whether a source is playing is
// the model's business, never the device's.
class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual int sampleRate() const = 0;
    // False for a device that plays nothing: the mix is then skipped altogether.
    virtual bool wantsSamples() const = 0;
    // Interleaved stereo frames (left, right) for the span of one frame of the game.
    virtual void Queue(std::span<const float> stereo) = 0;
};

// For tests, benchmarks and headless runs.
class SilentDevice final : public AudioDevice {
  public:
    int sampleRate() const override { return 44100; }
    bool wantsSamples() const override { return false; }
    void Queue(std::span<const float>) override {}
};

}  // namespace rd
