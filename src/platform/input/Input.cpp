// Input: answers from the active input system's frame.
#include "platform/input/Input.hpp"

#include <set>

#include "platform/core/Debug.hpp"
#include "platform/input/InputSystem.hpp"

namespace rd {

namespace {

// Answers the static input queries from one shared snapshot: the active system's current frame, or
// a constant default frame when no system is active, so callers need no null check. Axis queries
// first resolve their name, then pick between keyboard and pad values or scale pointer movement.
// Key and button queries check their range before touching the frame's bitsets. Accelerometer
// presence and the clipboard bypass the frame and ask the system's source directly. Nothing is
// computed ahead here: InputSystem::BeginFrame must have run for the answers to be current.
const InputFrame& Frame() {
    static const InputFrame idle;
    const InputSystem* system = InputSystem::active();
    return system ? system->frame() : idle;
}

enum class AxisId { Horizontal, Vertical, MouseX, MouseY, Scroll, Unknown };

// Matching is exact and case-sensitive, so "horizontal" is unknown.
AxisId FindAxis(std::string_view name) {
    if (name == "Horizontal") return AxisId::Horizontal;
    if (name == "Vertical") return AxisId::Vertical;
    if (name == "Mouse X") return AxisId::MouseX;
    if (name == "Mouse Y") return AxisId::MouseY;
    if (name == "Mouse ScrollWheel") return AxisId::Scroll;
    // Logged once per name: a misspelt axis in a per-frame read would otherwise flood the log.
    static std::set<std::string, std::less<>> reported;
    // insert reports true in second only when the name was not in the set yet; the set is static,
    // so a name stays silenced until the program ends.
    if (reported.insert(std::string(name)).second) {
        Debug::LogWarning("Input: unknown axis \"", name, "\" reads 0");
    }
    return AxisId::Unknown;
}

// The stick overrides the keys only when pushed further.
float Stronger(float keys, float pad) {
    // Magnitudes are compared but the signed value is returned: keys 0.3 and pad −0.4 give −0.4,
    // while a tie keeps the keys.
    return Mathf::Abs(pad) > Mathf::Abs(keys) ? pad : keys;
}

float ReadAxis(std::string_view name, bool ramped) {
    const InputFrame& f = Frame();
    switch (FindAxis(name)) {
        case AxisId::Horizontal:
            // ramped changes only the keyboard half; the pad value is the same for GetAxis and
            // GetAxisRaw.
            return Stronger(ramped ? f.horizontal : f.horizontalKey, f.horizontalPad);
        case AxisId::Vertical:
            return Stronger(ramped ? f.vertical : f.verticalKey, f.verticalPad);
        case AxisId::MouseX:
            // Movement is per frame, not per second: 25 pixels read as 2.5 whatever the frame
            // time.
            return f.mouseDelta.x * InputSystem::kMouseAxisScale;
        case AxisId::MouseY:
            return f.mouseDelta.y * InputSystem::kMouseAxisScale;
        case AxisId::Scroll:
            return f.state.mouseScroll.y * InputSystem::kMouseAxisScale;
        case AxisId::Unknown:
            break;
    }
    return 0;
}

// bitset::test throws on an index past its end, so callers put this check before it;
// KeyCode::Count itself is rejected.
bool ValidKey(KeyCode key) {
    return KeyIndex(key) < kKeyCodeCount;
}

bool ValidButton(int button) {
    return button >= 0 && button < kMouseButtonCount;
}

}  // namespace

float Input::GetAxis(std::string_view axisName) {
    return ReadAxis(axisName, true);
}

float Input::GetAxisRaw(std::string_view axisName) {
    return ReadAxis(axisName, false);
}

bool Input::GetKey(KeyCode key) {
    return ValidKey(key) && Frame().state.keysHeld.test(KeyIndex(key));
}

Vector2 Input::gamepadStick() {
    const GamepadState& pad = Frame().state.gamepad;
    return pad.connected ? pad.leftStick : Vector2::zero();
}

bool Input::GetKeyDown(KeyCode key) {
    // A tap inside one frame shows here even though GetKey stays false. ConsumeKey clears this bit
    // but leaves the held one, so GetKey can still be true.
    return ValidKey(key) && Frame().keysDown.test(KeyIndex(key));
}

bool Input::GetKeyUp(KeyCode key) {
    return ValidKey(key) && Frame().keysUp.test(KeyIndex(key));
}

bool Input::anyKey() {
    return Frame().state.keysHeld.any() || Frame().state.mouseHeld.any();
}

bool Input::anyKeyDown() {
    return Frame().keysDown.any() || Frame().mouseDown.any();
}

bool Input::GetMouseButton(int button) {
    return ValidButton(button) && Frame().state.mouseHeld.test(button);
}

bool Input::GetMouseButtonDown(int button) {
    return ValidButton(button) && Frame().mouseDown.test(button);
}

bool Input::GetMouseButtonUp(int button) {
    return ValidButton(button) && Frame().mouseUp.test(button);
}

Vector3 Input::mousePosition() {
    const Vector2 p = Frame().state.mousePosition;
    return {p.x, p.y, 0};
}

Vector2 Input::mouseScrollDelta() {
    return Frame().state.mouseScroll;
}

int Input::touchCount() {
    return static_cast<int>(Frame().touches.size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Frame().touches;
    // The signed check comes first, because a negative index cast to size_t would become huge.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Debug::LogWarning("Input: GetTouch(", index, ") with ", touches.size(), " touches");
        return {};
    }
    return touches[static_cast<std::size_t>(index)];
}

const std::vector<Touch>& Input::touches() {
    // A reference into the frame, not a copy: the next BeginFrame clears and refills this vector,
    // so copy what must outlast the frame.
    return Frame().touches;
}

Vector3 Input::acceleration() {
    // With no system active this is the default frame's (0, 0, −1), not zero.
    return Frame().acceleration;
}

bool Input::accelerationEmulated() {
    return Frame().accelerationEmulated;
}

bool Input::gamepadInUse() {
    return Frame().gamepadInUse;
}

bool Input::accelerometerPresent() {
    InputSystem* system = InputSystem::active();
    return system && system->source().hasAccelerometer();
}

const std::string& Input::inputString() {
    return Frame().state.typed;
}

const std::string& Input::pastedString() {
    return Frame().state.pasted;
}

std::string Input::clipboardText() {
    InputSystem* system = InputSystem::active();
    return system ? system->source().clipboardText() : std::string();
}

void Input::SetClipboardText(const std::string& text) {
    if (InputSystem* system = InputSystem::active()) system->source().SetClipboardText(text);
}

}  // namespace rd
