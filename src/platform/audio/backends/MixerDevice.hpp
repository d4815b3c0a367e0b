// MixerDevice: the game's mixed sound played through SDL2_mixer on the machine's speakers.
#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace rd {

// Opened by the window loop and handed to InstallAudio. Each frame's mix is queued here and
// played by SDL2_mixer's output thread, which takes it in its post-mix hook; a little silence
// is kept in hand so that uneven frame times never starve the output. Whether a source plays
// is the audio model's business: this only plays what it is fed.
class MixerDevice final : public AudioDevice {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kCushionSeconds = 0.05;  // played before the first queued frame
    static constexpr double kMaxQueuedSeconds = 0.25;

    // Tries the system's sound output, then SDL's "dummy" driver (which plays into nothing at
    // the real rate). Null when neither opens. A missing sound device is one warning, once.
    // forceDummy skips the real output (tests, CI).
    static std::unique_ptr<MixerDevice> Open(bool forceDummy = false);
    ~MixerDevice() override;
    MixerDevice(const MixerDevice&) = delete;
    MixerDevice& operator=(const MixerDevice&) = delete;

    int sampleRate() const override { return kSampleRate; }
    bool wantsSamples() const override { return true; }
    void Queue(std::span<const float> stereo) override;

    // Stereo frames waiting to be played.
    std::size_t queuedFrames() const;
    // Stereo frames of queued sound the output has taken so far, and the loudest sample in them.
    std::size_t playedFrames() const;
    float playedPeak() const;
    bool dummy() const { return dummy_; }

  private:
    MixerDevice() = default;
    static void Hook(void* self, unsigned char* stream, int bytes);
    void Fill(float* out, std::size_t samples);

    mutable std::mutex mutex_;
    std::vector<float> queue_;  // interleaved, oldest first from head_
    std::size_t head_ = 0;
    std::size_t played_ = 0;
    float peak_ = 0;
    bool dummy_ = false;
};

}  // namespace rd
