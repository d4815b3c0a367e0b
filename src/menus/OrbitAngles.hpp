// OrbitAngles: what the two orbit cameras share: the clamped pitch and the pose around a target.
#pragma once

#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"

namespace rd::orbit {

// A full turn is taken off an angle beyond ±360, then it is held within [min, max].
inline float ClampAngle(float angle, float min, float max) {
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return Mathf::Clamp(angle, min, max);
}

// Puts the camera `distance` behind `target` as seen along Euler(x, y, 0).
inline void PlaceAround(Transform& camera, const Transform& target, float x, float y,
                        float distance) {
    const Quaternion orientation = Quaternion::Euler(x, y, 0);
    camera.SetRotation(orientation);
    camera.SetPosition(orientation * Vector3{0, 0, -distance} + target.position());
}

}  // namespace rd::orbit
