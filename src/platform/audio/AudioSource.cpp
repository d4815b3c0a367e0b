// AudioSource: the play state and the position that moves on with real time.
#include "platform/audio/AudioSource.hpp"

#include <cmath>

#include "platform/audio/AudioSystem.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"

namespace rd {

// Keeps a play state and a clip position split into whole frames and a fraction. Play, Pause,
// UnPause and Stop change the state, and Advance moves the position only while playing. Enabling
// joins the active audio system, which then drives Advance; disabling stops the source and leaves
// it. A copy takes the settings alone and starts stopped and unregistered.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      pitch_(other.pitch_) {}

// The new clip must be in place before ClipChanged, which reads it from the source.
void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
    Stop();
    clip_ = std::move(clip);
    if (system_) system_->ClipChanged(*this);
}

void AudioSource::SetVolume(float volume) {
    volume_ = Mathf::Clamp01(volume);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = std::isfinite(pitch) ? Mathf::Clamp(pitch, kMinPitch, kMaxPitch) : 1.0f;
}

void AudioSource::Play() {
    if (!clip_) {
        Debug::LogWarning("Audio: \"", gameObject()->name(), "\" has no clip to play");
        return;
    }
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Audio: \"", gameObject()->name(), "\" cannot play while disabled");
        return;
    }
    state_ = State::Playing;
    position_ = 0;
    fraction_ = 0;
    if (system_) system_->Started(*this);
}

void AudioSource::Pause() {
    if (state_ == State::Playing) state_ = State::Paused;
}

void AudioSource::UnPause() {
    if (state_ == State::Paused) state_ = State::Playing;
}

void AudioSource::Stop() {
    state_ = State::Stopped;
    position_ = 0;
    fraction_ = 0;
}

float AudioSource::time() const {
    if (!clip_) return 0;
    return static_cast<float>(exactPosition() / clip_->frequency());
}

// A time past the end lands on the frame count, where the next Advance while playing wraps or
// stops. Play resets the position, so a start elsewhere needs SetTime after it.
void AudioSource::SetTime(float seconds) {
    if (!clip_) return;
    const double frames = Mathf::Max(seconds, 0.0f) * static_cast<double>(clip_->frequency());
    position_ = std::min(static_cast<std::int64_t>(frames), clip_->frames());
    fraction_ = 0;
}

void AudioSource::Advance(double seconds) {
    if (state_ != State::Playing || !clip_ || seconds <= 0) return;
    // The fraction carries over: 0.01 s of a 44100 Hz clip at pitch 0.5 is 220.5 frames, so two
    // calls move it 220 and then 221.
    fraction_ += seconds * clip_->frequency() * pitch_;
    const double whole = std::floor(fraction_);
    fraction_ -= whole;
    position_ += static_cast<std::int64_t>(whole);
    const std::int64_t frames = clip_->frames();
    if (position_ < frames) return;
    // An empty clip stops even when looping, which also avoids a remainder by zero.
    if (loop_ && frames > 0) {
        position_ %= frames;
    } else {
        Stop();
    }
}

void AudioSource::OnEnable() {
    if (AudioSystem* audio = AudioSystem::active()) audio->Register(*this);
}

void AudioSource::OnDisable() {
    Stop();
    if (system_) system_->Unregister(*this);
}

}  // namespace rd
