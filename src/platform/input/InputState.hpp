// InputState: the raw state of the devices for one frame, as an input source reports it.
#pragma once

#include <bitset>
#include <optional>
#include <string>
#include <vector>

#include "platform/input/KeyCode.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

inline constexpr int kMouseButtonCount = 3;  // left, right, middle

// A finger that is on the screen now; Input works out the phases by comparing frames.
struct FingerContact {
    int fingerId = 0;
    Vector2 position;
};

struct GamepadState {
    bool connected = false;
    Vector2 leftStick;       // −1 … 1 each, +y up
    float leftTrigger = 0;   // 0 … 1
    float rightTrigger = 0;  // 0 … 1
};

// "Held" values persist from frame to frame; the transient ones describe what happened during
// the frame only and are cleared before each poll. A press and release inside one frame shows
// in pressed and released with held unchanged, so short taps are never lost.
struct InputState {
    std::bitset<kKeyCodeCount> keysHeld;
    std::bitset<kKeyCodeCount> keysPressed;   // transient
    std::bitset<kKeyCodeCount> keysReleased;  // transient
    std::bitset<kMouseButtonCount> mouseHeld;
    std::bitset<kMouseButtonCount> mousePressed;   // transient
    std::bitset<kMouseButtonCount> mouseReleased;  // transient
    Vector2 mousePosition;                         // pixels from the bottom-left corner
    Vector2 mouseScroll;                           // transient, wheel steps
    std::vector<FingerContact> fingers;
    std::vector<int> cancelledFingers;  // transient: lifted by the system, not by the player
    GamepadState gamepad;
    std::optional<Vector3> acceleration;  // none when the device has no accelerometer
    std::string typed;   // transient UTF-8 text typed this frame; '\b' backspace, '\n' return
    std::string pasted;  // transient text pasted from the clipboard this frame

    void ClearTransient() {
        keysPressed.reset();
        keysReleased.reset();
        mousePressed.reset();
        mouseReleased.reset();
        mouseScroll = Vector2::zero();
        cancelledFingers.clear();
        typed.clear();
        pasted.clear();
    }
};

}  // namespace rd
