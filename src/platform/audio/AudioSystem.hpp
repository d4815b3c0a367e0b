// AudioSystem: moves every source on by the frame's real time and feeds the mix to the device.
#pragma once

#include <memory>
#include <vector>

#include "platform/audio/AudioDevice.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/ClipMaker.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/SlotList.hpp"

namespace rd {

class Engine;

// Created by InstallAudio and owned by the engine. In Present, after the game's LateUpdate,
// it mixes the playing sources over the frame's real time (Time::unscaledDeltaTime, 1/60 s in
// headless runs) into the device, then moves each source's position on by the same time.
//
// Clips are made (synthesised or read back) only where sound plays: once a source starts playing
// into a device that takes samples, its clip and those of every other source are made on the
// clip maker's thread, and so are the clips of sources that join later. A clip not made yet
// mixes as silence while its source moves on; a device that plays nothing never has any made.
class AudioSystem final : public EngineSystem {
  public:
    explicit AudioSystem(std::unique_ptr<AudioDevice> device);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The system sources join when enabled; null when none is installed.
    static AudioSystem* active() { return active_; }

    void Present() override;
    // One frame's worth of mixing and advancing; Present calls it with the real frame time.
    void Advance(double seconds);

    AudioDevice& device() { return *device_; }
    std::size_t sourceCount() const { return sources_.size(); }

  private:
    friend class AudioSource;
    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    void Started(const AudioSource& source);
    void ClipChanged(const AudioSource& source);

    static inline AudioSystem* active_ = nullptr;

    std::unique_ptr<AudioDevice> device_;
    SlotList<AudioSource, &AudioSource::slot_> sources_;
    std::vector<float> mix_;
    double pendingFrames_ = 0;  // device frames owed from earlier frame times
    bool sounding_ = false;     // a source has played into a device that takes samples
    ClipMaker clips_;
};

// Adds the audio system; with no device given it plays into a SilentDevice.
AudioSystem* InstallAudio(Engine& engine, std::unique_ptr<AudioDevice> device = nullptr);

}  // namespace rd
