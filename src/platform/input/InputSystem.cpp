// InputSystem: edges, touch phases, axes and the accelerometer of each frame.
#include "platform/input/InputSystem.hpp"

#include <algorithm>

#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace rd {

namespace {

// Turns each poll of the source into the frame's input: key and mouse edges, touch phases,
// steering axes and an acceleration reading. BeginFrame copies the previous state, polls the
// source into frame_, and then passes the copy to the edge and touch steps, which work by
// comparing the two. The axes come last and build on the values frame_ kept from the frame before.
// KeyPair gives them a target of −1, 0 or 1, with opposite keys cancelling out.
float KeyPair(const std::bitset<kKeyCodeCount>& held, KeyCode negative, KeyCode positive,
              KeyCode altNegative, KeyCode altPositive) {
    float value = 0;
    if (held.test(KeyIndex(positive)) || held.test(KeyIndex(altPositive))) value += 1;
    if (held.test(KeyIndex(negative)) || held.test(KeyIndex(altNegative))) value -= 1;
    return value;
}

// Gamepad buttons that also stand for a keyboard key, whatever the source: the south button
// presses what Space presses, east and back are the back key, start pauses.
struct PadAlias {
    KeyCode button;
    KeyCode key;
};
constexpr PadAlias kPadAliases[] = {
    {KeyCode::JoystickButton0, KeyCode::Space},
    {KeyCode::JoystickButton1, KeyCode::Escape},
    {KeyCode::JoystickButton6, KeyCode::Escape},
    {KeyCode::JoystickButton7, KeyCode::P},
};

void ApplyPadAliases(InputState& state) {
    for (const PadAlias& alias : kPadAliases) {
        const std::size_t button = KeyIndex(alias.button);
        const std::size_t key = KeyIndex(alias.key);
        if (state.keysHeld[button]) state.keysHeld[key] = true;
        if (state.keysPressed[button]) state.keysPressed[key] = true;
        if (state.keysReleased[button]) state.keysReleased[key] = true;
    }
}

}  // namespace

// A null source is replaced by a ScriptedInput, so source_ is set for the system's whole life and
// BeginFrame can poll it unchecked.
InputSystem::InputSystem(std::unique_ptr<InputSource> source)
    : source_(source ? std::move(source) : std::make_unique<ScriptedInput>()) {
    active_ = this;
}

InputSystem::~InputSystem() {
    // A system built later may have taken over active_; destroying the older one must then leave
    // it alone.
    if (active_ == this) active_ = nullptr;
}

void InputSystem::BeginFrame() {
    const InputState before = frame_.state;
    frame_.state.ClearTransient();
    source_->Poll(frame_.state);
    ApplyPadAliases(frame_.state);
    UpdateEdges(before);
    UpdateTouches(before.fingers);
    // Called before the engine stores this frame's times, so unscaledDeltaTime is the time
    // since the previous poll: exactly the span the ramps should cover. Unscaled, so that
    // menus shown with the game's time stopped still steer.
    UpdateAxes(Time::unscaledDeltaTime());
    UpdateDeviceInUse();
    polledOnce_ = true;
}

// The pad counts as used when a pad button goes down or its stick or triggers move; any other
// key, a click or a finger hands the game back to the keyboard and pointer. A pad button that
// also stands for a key (south for Space) counts for the pad.
void InputSystem::UpdateDeviceInUse() {
    bool padPressed = frame_.horizontalPad != 0 || frame_.verticalPad != 0;
    bool otherPressed = frame_.mouseDown.any() || !frame_.state.fingers.empty();
    for (std::size_t key = 0; key < kKeyCodeCount; ++key) {
        if (!frame_.keysDown.test(key)) continue;
        (key >= KeyIndex(KeyCode::JoystickButton0) ? padPressed : otherPressed) = true;
    }
    if (padPressed) {
        frame_.gamepadInUse = true;
    } else if (otherPressed) {
        frame_.gamepadInUse = false;
    }
}

void InputSystem::UpdateEdges(const InputState& before) {
    const InputState& now = frame_.state;
    // The source's own flags catch a key that went down and up between two polls: it is held in
    // neither state, yet counts as both down and up. Comparing the held bits covers changes that
    // come without a flag.
    frame_.keysDown = now.keysPressed | (now.keysHeld & ~before.keysHeld);
    frame_.keysUp = now.keysReleased | (before.keysHeld & ~now.keysHeld);
    frame_.mouseDown = now.mousePressed | (now.mouseHeld & ~before.mouseHeld);
    frame_.mouseUp = now.mouseReleased | (before.mouseHeld & ~now.mouseHeld);
    // The first poll has no real earlier position, so without this test the pointer would seem to
    // jump to where it already is.
    frame_.mouseDelta = polledOnce_ ? now.mousePosition - before.mousePosition : Vector2::zero();
}

void InputSystem::UpdateTouches(const std::vector<FingerContact>& before) {
    auto findIn = [](const std::vector<FingerContact>& list, int id) {
        return std::find_if(list.begin(), list.end(),
                            [id](const FingerContact& f) { return f.fingerId == id; });
    };
    const InputState& now = frame_.state;
    frame_.touches.clear();
    for (const FingerContact& finger : now.fingers) {
        Touch touch{finger.fingerId, finger.position, Vector2::zero(), TouchPhase::Began};
        auto previous = findIn(before, finger.fingerId);
        // From (100, 50) to (103, 50) gives a delta of (3, 0) and Moved; an id not seen last frame
        // keeps Began and a zero delta.
        if (previous != before.end()) {
            touch.deltaPosition = finger.position - previous->position;
            touch.phase =
                touch.deltaPosition == Vector2::zero() ? TouchPhase::Stationary : TouchPhase::Moved;
        }
        frame_.touches.push_back(touch);
    }
    // Fingers gone since the last frame are reported once more, where they were lifted.
    for (const FingerContact& finger : before) {
        if (findIn(now.fingers, finger.fingerId) != now.fingers.end()) continue;
        const bool cancelled = std::find(now.cancelledFingers.begin(), now.cancelledFingers.end(),
                                         finger.fingerId) != now.cancelledFingers.end();
        frame_.touches.push_back({finger.fingerId, finger.position, Vector2::zero(),
                                  cancelled ? TouchPhase::Canceled : TouchPhase::Ended});
    }
}

void InputSystem::UpdateAxes(float dt) {
    const InputState& now = frame_.state;
    frame_.horizontalKey =
        KeyPair(now.keysHeld, KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::A, KeyCode::D);
    frame_.verticalKey =
        KeyPair(now.keysHeld, KeyCode::DownArrow, KeyCode::UpArrow, KeyCode::S, KeyCode::W);
    frame_.horizontal = ramp_.Step(frame_.horizontal, frame_.horizontalKey, dt);
    frame_.vertical = ramp_.Step(frame_.vertical, frame_.verticalKey, dt);

    frame_.horizontalPad = 0;
    frame_.verticalPad = 0;
    if (now.gamepad.connected) {
        frame_.horizontalPad = ApplyDeadZone(now.gamepad.leftStick.x, kStickDeadZone);
        // The triggers are the pedals: right accelerates, left brakes.
        const float stick = ApplyDeadZone(now.gamepad.leftStick.y, kStickDeadZone);
        const float pedals = ApplyDeadZone(now.gamepad.rightTrigger, kStickDeadZone) -
                             ApplyDeadZone(now.gamepad.leftTrigger, kStickDeadZone);
        // The stronger input wins whole, and a tie goes to the stick: pedals at −1 against a stick
        // at 0.5 give −1.
        frame_.verticalPad = Mathf::Abs(pedals) > Mathf::Abs(stick) ? pedals : stick;
    }

    frame_.accelerationEmulated = !now.acceleration.has_value();
    if (frame_.accelerationEmulated) {
        // Takes the raw key value, not the ramped axis, because the emulator does its own gradual
        // tilting.
        const float steer = Mathf::Abs(frame_.horizontalPad) > Mathf::Abs(frame_.horizontalKey)
                                ? frame_.horizontalPad
                                : frame_.horizontalKey;
        frame_.acceleration = tilt_.Step(steer, dt);
    } else {
        frame_.acceleration = *now.acceleration;
    }
}

void InputSystem::ConsumeKey(KeyCode key) {
    frame_.keysDown.reset(KeyIndex(key));
}

InputSystem* InstallInput(Engine& engine, std::unique_ptr<InputSource> source) {
    return engine.AddSystem(std::make_unique<InputSystem>(std::move(source)));
}

}  // namespace rd
