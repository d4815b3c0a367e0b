// EnginePitch: how the engine loop's pitch follows the vehicle's speed.
#pragma once

#include <algorithm>

namespace rd {

inline constexpr float kEngineIdlePitch = 0.7f;  // rolling slowly: a low drone
inline constexpr float kEngineTopPitch = 1.5f;   // at the car's top speed

// From kEngineIdlePitch at rest to kEngineTopPitch at topSpeed, in proportion; above the top
// speed (a boost) it keeps rising a little, up to a quarter more.
inline float EnginePitch(float speed, float topSpeed) {
    if (!(topSpeed > 0)) return kEngineIdlePitch;
    const float share = std::clamp(speed / topSpeed, 0.0f, 1.25f);
    return kEngineIdlePitch + (kEngineTopPitch - kEngineIdlePitch) * share;
}

}  // namespace rd
