// NotEnoughLayout: the child order of the menu's not-enough-coins-or-diamonds message, shared by
// its builder and the menu, which writes the message.
#pragma once

namespace rd::notenough {

inline constexpr int kBoard = 0;  // under the panel
// Under the board.
inline constexpr int kText = 0;
inline constexpr int kOk = 1;

}  // namespace rd::notenough
