// SdlKeyMap: SDL's key symbols as the game's key codes.
#pragma once

#include "platform/input/KeyCode.hpp"

namespace rd {

// KeyCode::None for keys the game does not know.
KeyCode KeyFromSdl(int sdlKeycode);

}  // namespace rd
