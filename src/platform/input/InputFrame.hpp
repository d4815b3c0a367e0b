// InputFrame: what Input answers during one frame, worked out once when the frame begins.
#pragma once

#include <bitset>
#include <string>
#include <vector>

#include "platform/input/InputState.hpp"
#include "platform/input/Touch.hpp"

namespace rd {

struct InputFrame {
    InputState state;
    std::bitset<kKeyCodeCount> keysDown;
    std::bitset<kKeyCodeCount> keysUp;
    std::bitset<kMouseButtonCount> mouseDown;
    std::bitset<kMouseButtonCount> mouseUp;
    Vector2 mouseDelta;
    std::vector<Touch> touches;
    float horizontal = 0;     // keyboard ramp
    float vertical = 0;       // keyboard ramp
    float horizontalKey = 0;  // keyboard, unramped: −1, 0 or 1
    float verticalKey = 0;
    float horizontalPad = 0;  // gamepad, dead zone removed
    float verticalPad = 0;
    Vector3 acceleration{0, 0, -1};
    bool accelerationEmulated = true;
    bool gamepadInUse = false;  // the pad was used last, not the keyboard, mouse or a finger
};

}  // namespace rd
