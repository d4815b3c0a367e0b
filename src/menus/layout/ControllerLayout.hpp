// ControllerLayout: the child of the menu controller's own object that the shop refresh hides.
#pragma once

namespace rd::controller {

// Hidden by the first refresh of the car shop and never shown again: a first-visit hint.
inline constexpr int kShopHint = 0;

}  // namespace rd::controller
