// CameraShake: the shake's offsets over time and their application on top of the camera's pose.
#include "platform/render/CameraShake.hpp"

#include <cmath>

#include "platform/core/Time.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"

namespace rd {

namespace {

// Strength falls from 1 at the start to 0 at duration, with decay as the power: half-way through,
// a decay of 2 leaves 0.25. A decay of 0 or less holds full strength to the end, and a duration of
// 0 returns before the division.
float Envelope(const ShakeProfile& profile, float t) {
    if (t < 0 || t >= profile.duration || profile.duration <= 0) return 0;
    return std::pow(1 - t / profile.duration, Mathf::Max(profile.decay, 0.0f));
}

// Three sines at unrelated rates per axis give a shake that never visibly repeats.
Vector3 Wobble(float frequency, float t, float seed) {
    // The weights 0.6 and 0.4 add up to 1, so each axis stays within -1 to 1 and the profile's
    // amplitude is the most it can move.
    const float w = 2 * Mathf::PI * frequency * t;
    return {std::sin(w + seed) * 0.6f + std::sin(w * 1.73f + 2 * seed) * 0.4f,
            std::sin(w * 1.31f + 3 * seed) * 0.6f + std::sin(w * 2.09f + seed) * 0.4f,
            std::sin(w * 0.87f + 5 * seed) * 0.6f + std::sin(w * 1.57f + 4 * seed) * 0.4f};
}

}  // namespace

Vector3 CameraShake::PositionOffset(const ShakeProfile& profile, float t) {
    return Wobble(profile.frequency, t, 0.7f) * (profile.amplitude * Envelope(profile, t));
}

Vector3 CameraShake::RotationOffset(const ShakeProfile& profile, float t) {
    // A different seed from the position's keeps the two from swinging in step.
    return Wobble(profile.frequency, t, 1.9f) * (profile.rotationAmplitude * Envelope(profile, t));
}

void CameraShake::Play() {
    playing_ = true;
    elapsed_ = 0;
    // Keeps the next LateUpdate from adding its frame time, so the shake's first frame is drawn at
    // time 0.
    restartPending_ = true;
}

void CameraShake::Play(const ShakeProfile& profile) {
    profile_ = profile;
    Play();
}

void CameraShake::Stop() {
    playing_ = false;
}

void CameraShake::TakeOffPreviousOffset() {
    Transform* t = transform();
    // If the pose is no longer the one this component left, something has placed the camera since.
    // The new pose is then the base, and restoring the old one would undo that move.
    const bool untouched = t->position() == appliedPosition_ && t->rotation() == appliedRotation_;
    if (offsetApplied_ && untouched) {
        t->SetPosition(basePosition_);
        t->SetRotation(baseRotation_);
    }
    offsetApplied_ = false;
}

void CameraShake::LateUpdate() {
    // After Stop this still runs once more, to take off the last offset.
    if (!playing_ && !offsetApplied_) return;
    TakeOffPreviousOffset();
    if (!playing_) return;
    // A restart begins at full strength this frame; otherwise time moves on by the frame.
    if (restartPending_) {
        restartPending_ = false;
    } else {
        elapsed_ += Time::unscaledDeltaTime();
    }
    // The last offset is already off here, so the camera rests at its base pose.
    if (elapsed_ >= profile_.duration) {
        playing_ = false;
        return;
    }
    Transform* t = transform();
    basePosition_ = t->position();
    baseRotation_ = t->rotation();
    t->SetPosition(basePosition_ + PositionOffset(profile_, elapsed_));
    // Multiplying on the right turns the camera about its own axes, whereas the position offset is
    // added without being rotated.
    t->SetRotation(baseRotation_ * Quaternion::Euler(RotationOffset(profile_, elapsed_)));
    // Read back from the transform, because the next comparison is exact and must use the values
    // it returns.
    appliedPosition_ = t->position();
    appliedRotation_ = t->rotation();
    offsetApplied_ = true;
}

void CameraShake::OnDisable() {
    // The offset comes off right here instead of waiting for a later LateUpdate.
    TakeOffPreviousOffset();
    playing_ = false;
}

}  // namespace rd
