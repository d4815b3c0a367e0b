// ShopLayout: the child order of the car shop's panel, shared by its builder and the menu.
#pragma once

namespace rd::shop {

// The four value rows, speed, acceleration, brake, steering, are children 0 to 3.
inline constexpr int kFirstRow = 0;
inline constexpr int kRowCount = 4;
// Under a value row.
inline constexpr int kBars = 0;          // child 0 the maximum bar, child 1 the current bar
inline constexpr int kCaption = 1;       // "SPEED"...
inline constexpr int kValue = 2;         // the current value as text
inline constexpr int kUpgrade = 3;       // the row's upgrade button
inline constexpr int kUpgradePrice = 0;  // of the upgrade button: the coins a step costs
inline constexpr int kMaximumBar = 0;
inline constexpr int kCurrentBar = 1;

inline constexpr int kBuy = 4;
inline constexpr int kBuyLabel = 0;  // of the buy button: the price
inline constexpr int kOwned = 5;     // the owned mark
inline constexpr int kTitle = 6;
inline constexpr int kNamePlate = 7;  // child 0 the car's name, child 1 its kind and city
inline constexpr int kCarName = 0;
inline constexpr int kCarKind = 1;
// Hidden once the player steps to another car: the hint on how to look round the car.
inline constexpr int kDragHint = 8;
inline constexpr int kPrevious = 9;
inline constexpr int kNext = 10;
inline constexpr int kMissions = 11;
// The upgrade popup and its not-enough-diamonds panel come last, so they draw over the rest.
inline constexpr int kUpgradePopup = 12;
inline constexpr int kNotEnoughDiamonds = 13;

}  // namespace rd::shop
