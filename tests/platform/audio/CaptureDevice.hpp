// CaptureDevice: an audio device that keeps every frame the audio system queued.
#pragma once

#include <span>
#include <vector>

#include "platform/audio/AudioDevice.hpp"

namespace rd::test {

class CaptureDevice final : public AudioDevice {
  public:
    explicit CaptureDevice(std::vector<std::vector<float>>* frames) : frames_(frames) {}
    int sampleRate() const override { return 44100; }
    bool wantsSamples() const override { return true; }
    void Queue(std::span<const float> stereo) override {
        frames_->emplace_back(stereo.begin(), stereo.end());
    }

  private:
    std::vector<std::vector<float>>* frames_;
};

}  // namespace rd::test
