// SdlMessageBox: a failure told in a box on the desktop, for a player who sees no terminal.
#pragma once

#include <string>

namespace rd {

// Shows an error box over nothing and waits until the player closes it. Works before any
// window opens, and does nothing (false) where no box can be shown (no display).
bool ShowErrorBox(const std::string& title, const std::string& text);

}  // namespace rd
