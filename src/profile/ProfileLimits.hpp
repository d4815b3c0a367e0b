// ProfileLimits: the bounds the game keeps the profile's values in, shared by the screens that
// change them and the checks of values that come from outside (the cloud copy).
#pragma once

#include <cstdint>

namespace rd {

inline constexpr std::int32_t kMaxFuelBottles = 5;   // a full tank
inline constexpr std::int32_t kFuelAdAllowance = 5;  // fuel advertisements per period
inline constexpr std::int32_t kCoinAdAllowance = 3;  // coin advertisements per period
// Characters of a nickname or a car's name: as many as the menu's greeting "Welcome <name>"
// shows on one line.
inline constexpr int kMaxNameCharacters = 16;

}  // namespace rd
