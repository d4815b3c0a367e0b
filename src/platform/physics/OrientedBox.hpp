// OrientedBox: a box in world space with its own axes, and the exact test of two boxes overlapping.
#pragma once

#include <array>

#include "platform/math/Quaternion.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

struct OrientedBox {
    Vector3 center;
    std::array<Vector3, 3> axes{Vector3::right(), Vector3::up(), Vector3::forward()};  // unit
    Vector3 half;       // half sizes along the axes, never negative
    Vector3 boundsMin;  // the world-aligned bounds, for the broad phase
    Vector3 boundsMax;

    // A box of the given centre and half sizes turned by rotation; fills the bounds.
    static OrientedBox Make(const Vector3& center, const Quaternion& rotation, const Vector3& half);

    bool BoundsOverlap(const OrientedBox& other) const {
        return boundsMin.x < other.boundsMax.x && other.boundsMin.x < boundsMax.x &&
               boundsMin.y < other.boundsMax.y && other.boundsMin.y < boundsMax.y &&
               boundsMin.z < other.boundsMax.z && other.boundsMin.z < boundsMax.z;
    }
};

// Boxes that only touch (faces, edges or corners, within kTouchTolerance) do not overlap.
inline constexpr float kTouchTolerance = 1e-3f;

// The separating-axis test over the 15 candidate axes: exact for any two rotations.
bool Overlap(const OrientedBox& a, const OrientedBox& b);

}  // namespace rd
