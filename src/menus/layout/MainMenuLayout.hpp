// MainMenuLayout: the child order of the main menu panel that the menu controller addresses.
#pragma once

namespace rd::mainmenu {

inline constexpr int kGreeting = 0;  // "Welcome " and the nickname

}  // namespace rd::mainmenu
