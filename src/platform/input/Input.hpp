// Input: what the player is doing this frame: named axes, keys, pointer, touches, tilt, text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.hpp"
#include "platform/input/Touch.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// Answers stay the same for the whole frame: the input system reads its source once, when the
// frame begins. Without an input system every answer is "nothing pressed, nothing moved".
class Input {
  public:
    // "Horizontal" (left/right arrows, A/D, the left stick), "Vertical" (up/down arrows, W/S,
    // the left stick, right trigger minus left trigger), "Mouse X"/"Mouse Y" (pointer movement
    // this frame × 0.1), "Mouse ScrollWheel". Keys ramp at 3 per second and settle back at 3
    // per second, snapping to 0 on reversal; a stick wins when it is pushed further than the
    // keys. An unknown name reads 0 and is logged once.
    static float GetAxis(std::string_view axisName);
    // The same without the keyboard ramp: keys give −1, 0 or 1.
    static float GetAxisRaw(std::string_view axisName);

    // The gamepad's left stick alone, −1 … 1 each with +y up; zero with no pad connected.
    static Vector2 gamepadStick();

    static bool GetKey(KeyCode key);      // held
    static bool GetKeyDown(KeyCode key);  // went down this frame
    static bool GetKeyUp(KeyCode key);    // went up this frame
    static bool anyKey();
    static bool anyKeyDown();

    // Buttons 0 (left), 1 (right), 2 (middle); out of range reads false.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Pixels from the bottom-left corner of the screen; z is 0.
    static Vector3 mousePosition();
    static Vector2 mouseScrollDelta();

    // Fingers on the screen this frame, plus those lifted since the last frame (Ended or
    // Canceled, reported once). Out of range: a warning and a default touch.
    static int touchCount();
    static Touch GetTouch(int index);
    static const std::vector<Touch>& touches();

    // In units of the earth's gravity; (0, 0, −1) for a phone lying face up. Emulated from the
    // steering keys and the stick where the device has no accelerometer.
    static Vector3 acceleration();
    static bool accelerationEmulated();
    // Whether the device has an accelerometer at all, asked of the input source (no frame
    // needs to have polled it); false with no input installed.
    static bool accelerometerPresent();
    // True from the moment the gamepad is used until a key, a click or a finger is, so that
    // screens can name the pad's buttons rather than the keys.
    static bool gamepadInUse();

    // Text typed this frame (UTF-8; '\b' is backspace, '\n' is return) and text pasted this
    // frame, kept apart so that a pasted line break is not taken for a return key.
    static const std::string& inputString();
    static const std::string& pastedString();
    static std::string clipboardText();
    static void SetClipboardText(const std::string& text);
};

}  // namespace rd
