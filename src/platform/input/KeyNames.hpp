// KeyNames: the keys and mouse buttons by name, as recordings of runs write them.
#pragma once

#include <optional>
#include <string_view>

#include "platform/input/KeyCode.hpp"

namespace rd {

// The enumerator's own name: "Space", "LeftArrow", "JoystickButton7".
std::string_view KeyName(KeyCode key);
// The key of a name KeyName gives; none for anything else.
std::optional<KeyCode> KeyFromName(std::string_view name);

}  // namespace rd
