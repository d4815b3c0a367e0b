// CameraShake: plays a shake profile on its object's pose (the camera) on top of where it was put.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"
#include "platform/render/ShakeProfile.hpp"

namespace rd {

// Sits on the camera. The game places the camera in Update; in LateUpdate this adds the
// shake's offset to that pose. If nobody placed the camera since, the previous offset is taken
// off first, so a still camera never drifts; when the shake is over the camera stands exactly
// where it was put. Runs on real (unscaled) time so a stopped game clock cannot freeze it
// half-way. Playing again restarts the shake from its full strength.
class CameraShake final : public Behaviour {
  public:
    CameraShake() = default;
    explicit CameraShake(const ShakeProfile& profile) : profile_(profile) {}

    void Play();  // the component's own profile
    void Play(const ShakeProfile& profile);
    void Stop();  // back at rest at the next LateUpdate
    bool isShaking() const { return playing_; }
    const ShakeProfile& profile() const { return profile_; }
    void SetProfile(const ShakeProfile& profile) { profile_ = profile; }

    void LateUpdate() override;
    void OnDisable() override;

    // The offset at time t of a profile: zero from duration on.
    static Vector3 PositionOffset(const ShakeProfile& profile, float t);
    static Vector3 RotationOffset(const ShakeProfile& profile, float t);  // Euler degrees

  private:
    void TakeOffPreviousOffset();

    ShakeProfile profile_;
    float elapsed_ = 0;
    bool playing_ = false;
    bool offsetApplied_ = false;
    bool restartPending_ = false;
    Vector3 appliedPosition_;  // the pose this component left, with its offsets
    Quaternion appliedRotation_;
    Vector3 basePosition_;  // the pose the game had put the camera at
    Quaternion baseRotation_;
};

}  // namespace rd
