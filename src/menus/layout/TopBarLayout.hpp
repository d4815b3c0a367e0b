// TopBarLayout: the child order of the menu's top bar, shared by its builder and the menu.
#pragma once

namespace rd::topbar {

inline constexpr int kCoins = 0;     // coin icon, counter, buy button
inline constexpr int kDiamonds = 1;  // diamond icon, counter, buy button
inline constexpr int kFuel = 2;      // the fuel gauge's frame, opens the fuel overlay
inline constexpr int kFuelRow = 3;   // ten bottle places
inline constexpr int kSettings = 4;
inline constexpr int kBack = 5;

// Places 0 to 4 of the fuel row hold empty bottles, 5 to 9 full ones; place p and p + 5 share
// one slot on screen, so a tank of n shows n full bottles, then 5 - n empty ones.
inline constexpr int kBottlePlaces = 10;
inline constexpr int kFirstFullBottle = 5;
inline constexpr int kTankSize = 5;

}  // namespace rd::topbar
