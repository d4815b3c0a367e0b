// KeyCode: the keys and gamepad buttons the game and its menus can ask about.
#pragma once

#include <cstddef>

namespace rd {

// Escape doubles as the phone's back key: the window backend maps the back button onto it.
// Some gamepad buttons also stand for a keyboard key (see PadAliases.hpp).
enum class KeyCode : unsigned char {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Insert,
    Home,
    End,
    PageUp,
    PageDown,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    JoystickButton0,  // gamepad south (A / cross)
    JoystickButton1,  // east
    JoystickButton2,  // west
    JoystickButton3,  // north
    JoystickButton4,  // left shoulder
    JoystickButton5,  // right shoulder
    JoystickButton6,  // back / select
    JoystickButton7,  // start
    DpadUp,           // gamepad direction pad
    DpadDown,
    DpadLeft,
    DpadRight,
    Count,
};

inline constexpr std::size_t kKeyCodeCount = static_cast<std::size_t>(KeyCode::Count);

constexpr std::size_t KeyIndex(KeyCode key) {
    return static_cast<std::size_t>(key);
}

// Letters and digits in order, for backends that translate key symbols by arithmetic.
constexpr KeyCode LetterKey(char lower) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (lower - 'a'));
}
constexpr KeyCode DigitKey(char digit) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (digit - '0'));
}

}  // namespace rd
