// WelcomeLayout: where the welcome panel's greeting sits.
#pragma once

namespace rd::welcome {

inline constexpr int kBoard = 0;    // the panel's first child
inline constexpr int kMessage = 0;  // of the board

}  // namespace rd::welcome
