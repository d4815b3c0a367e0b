// SteerIntoTraffic: the tilt a careless player gives to hit the nearest traffic vehicle ahead.
#pragma once

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/math/Vector3.hpp"

namespace rd::test {

// The sideways tilt that steers a vehicle at `at` towards the nearest "Opp" vehicle more than
// 3 units ahead (none ahead: straight on), clamped to what a hand gives.
inline float TiltTowardsNearestTraffic(const Vector3& at) {
    float aim = at.x;
    float nearest = 1e9f;
    for (GameObject* car : GameObject::FindGameObjectsWithTag("Opp")) {
        const Vector3 p = car->transform()->position();
        if (p.z > at.z + 3 && p.z - at.z < nearest) {
            nearest = p.z - at.z;
            aim = p.x;
        }
    }
    return std::clamp((aim - at.x) * 0.3f, -0.3f, 0.3f);
}

}  // namespace rd::test
