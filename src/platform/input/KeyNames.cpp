// KeyNames: one name per key code, in the enumeration's order.
#include "platform/input/KeyNames.hpp"

#include <iterator>

namespace rd {

namespace {

// Translates key codes to names and back through one table, where an entry's position is the key
// code's numeric value. Naming a key is a bounds-checked index; finding one scans the same table
// and casts the position back, so both directions share one order.
constexpr std::string_view kNames[] = {
    "None",
    "Backspace",
    "Tab",
    "Return",
    "Escape",
    "Space",
    "Delete",
    "Insert",
    "Home",
    "End",
    "PageUp",
    "PageDown",
    "UpArrow",
    "DownArrow",
    "LeftArrow",
    "RightArrow",
    "LeftShift",
    "RightShift",
    "LeftControl",
    "RightControl",
    "LeftAlt",
    "RightAlt",
    "Alpha0",
    "Alpha1",
    "Alpha2",
    "Alpha3",
    "Alpha4",
    "Alpha5",
    "Alpha6",
    "Alpha7",
    "Alpha8",
    "Alpha9",
    "A",
    "B",
    "C",
    "D",
    "E",
    "F",
    "G",
    "H",
    "I",
    "J",
    "K",
    "L",
    "M",
    "N",
    "O",
    "P",
    "Q",
    "R",
    "S",
    "T",
    "U",
    "V",
    "W",
    "X",
    "Y",
    "Z",
    "F1",
    "F2",
    "F3",
    "F4",
    "F5",
    "F6",
    "F7",
    "F8",
    "F9",
    "F10",
    "F11",
    "F12",
    "JoystickButton0",
    "JoystickButton1",
    "JoystickButton2",
    "JoystickButton3",
    "JoystickButton4",
    "JoystickButton5",
    "JoystickButton6",
    "JoystickButton7",
    "DpadUp",
    "DpadDown",
    "DpadLeft",
    "DpadRight",
};
// Only the count is checked: two swapped entries would still compile and misname both keys.
static_assert(std::size(kNames) == kKeyCodeCount, "one name per key code");

}  // namespace

std::string_view KeyName(KeyCode key) {
    // KeyCode::Count or any larger value gives an empty view, which KeyFromName maps to nullopt.
    return KeyIndex(key) < std::size(kNames) ? kNames[KeyIndex(key)] : std::string_view{};
}

std::optional<KeyCode> KeyFromName(std::string_view name) {
    for (std::size_t i = 0; i < std::size(kNames); ++i) {
        // "Space" matches at position 5, which is KeyCode::Space. "None" gives KeyCode::None, a
        // found key distinct from nullopt.
        if (kNames[i] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace rd
