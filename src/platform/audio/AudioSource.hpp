// AudioSource: plays a clip on its object: play from the start, pause, resume, stop, loop, volume.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"

namespace rd {

class AudioSystem;

// A source's position moves on with real frame time (Time::unscaledDeltaTime) times its pitch
// while it plays.
// A clip that does not loop stops at its end: isPlaying turns false in the frame its last
// sample is passed, and the position goes back to 0. Pause keeps the position; UnPause goes
// on from it; Play always starts from the beginning. Disabling the source, or deactivating its
// object, stops it.
class AudioSource final : public Behaviour {
  public:
    AudioSource() = default;
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& clip() const { return clip_; }
    void SetClip(std::shared_ptr<const AudioClip> clip);  // stops the source
    bool loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float volume() const { return volume_; }
    void SetVolume(float volume);  // clamped to 0 … 1
    // Playback speed, which raises or lowers the sound with it: 2 plays an octave up in half
    // the time. Clamped to kMinPitch … kMaxPitch.
    float pitch() const { return pitch_; }
    void SetPitch(float pitch);
    static constexpr float kMinPitch = 0.25f;
    static constexpr float kMaxPitch = 4.0f;

    void Play();
    void Pause();
    void UnPause();
    void Stop();
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }

    // Seconds into the clip, and the same in sample frames.
    float time() const;
    void SetTime(float seconds);
    std::int64_t timeSamples() const { return position_; }
    // Where the next sample comes from, with the fraction of a frame already played.
    double exactPosition() const { return static_cast<double>(position_) + fraction_; }

    // Called by the audio system once per frame with the real time that passed.
    void Advance(double seconds);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class AudioSystem;
    enum class State { Stopped, Playing, Paused };

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1;
    float pitch_ = 1;
    State state_ = State::Stopped;
    std::int64_t position_ = 0;
    double fraction_ = 0;
    AudioSystem* system_ = nullptr;  // set while enabled and active
    std::uint32_t slot_ = 0;
};

}  // namespace rd
