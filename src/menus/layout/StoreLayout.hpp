// StoreLayout: the store panel's three sub-panels, first in its child order.
#pragma once

namespace rd::store {

inline constexpr int kCoins = 0;
inline constexpr int kDiamonds = 1;
inline constexpr int kCities = 2;

}  // namespace rd::store
