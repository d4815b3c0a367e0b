// QueuedAudioDevice: the game's mixed sound through SDL's own audio queue, for the browser
// build, where SDL2_mixer is not built and SDL plays through the page's audio context.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/audio/AudioDevice.hpp"

namespace rd {

// Each frame's mix is queued with SDL_QueueAudio; the queue is kept short, so sound follows
// the game closely and a tab in the background does not pile it up.
class QueuedAudioDevice final : public AudioDevice {
  public:
    static constexpr int kSampleRate = 44100;
    static constexpr double kMaxQueuedSeconds = 0.25;
    // Null, with one warning, when no output opens.
    static std::unique_ptr<QueuedAudioDevice> Open();
    ~QueuedAudioDevice() override;
    QueuedAudioDevice(const QueuedAudioDevice&) = delete;
    QueuedAudioDevice& operator=(const QueuedAudioDevice&) = delete;

    int sampleRate() const override { return kSampleRate; }
    bool wantsSamples() const override { return true; }
    void Queue(std::span<const float> stereo) override;

  private:
    explicit QueuedAudioDevice(std::uint32_t device) : device_(device) {}
    std::uint32_t device_;
};

}  // namespace rd
