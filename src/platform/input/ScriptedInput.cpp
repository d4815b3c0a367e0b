// ScriptedInput: live changes and frame-keyed actions, reported one frame at a time.
#include "platform/input/ScriptedInput.hpp"

#include <algorithm>

namespace rd {

// Collects changes in next_ and hands them out as one frame's input per poll. Poll first advances
// the counter and runs the actions that are due, so what they change lands in the same frame as
// live calls made since the last poll. Only after the copy are the one-frame parts cleared, which
// keeps an event from being reported twice.
void ScriptedInput::Poll(InputState& state) {
    ++polls_;
    // Actions run in the order they were scheduled; one scheduled for a frame already past
    // runs now, and actions may schedule more for this same frame.
    while (!script_.empty() && script_.begin()->first <= polls_) {
        // The action is taken out before it runs because it may call At: a new entry for an
        // earlier frame would become the first one, and erasing afterwards would drop it unrun.
        auto action = std::move(script_.begin()->second);
        script_.erase(script_.begin());
        action(*this);
    }
    state = next_;
    next_.ClearTransient();
}

void ScriptedInput::At(int frame, std::function<void(ScriptedInput&)> action) {
    script_.emplace(frame, std::move(action));
}

void ScriptedInput::Press(KeyCode key) {
    // Tested before the held bit is set, so pressing a key that is already down gives no second
    // press.
    if (!next_.keysHeld.test(KeyIndex(key))) next_.keysPressed.set(KeyIndex(key));
    next_.keysHeld.set(KeyIndex(key));
}

void ScriptedInput::Release(KeyCode key) {
    if (next_.keysHeld.test(KeyIndex(key))) next_.keysReleased.set(KeyIndex(key));
    next_.keysHeld.reset(KeyIndex(key));
}

void ScriptedInput::Tap(KeyCode key) {
    // Leaves the key up but with both flags set, which the input system reports as down and up in
    // one frame. On a key already held, only the release is new.
    Press(key);
    Release(key);
}

void ScriptedInput::ReleaseAllKeys() {
    next_.keysReleased |= next_.keysHeld;
    next_.keysHeld.reset();
}

void ScriptedInput::PointerMove(Vector2 position) {
    next_.mousePosition = position;
}

void ScriptedInput::PointerDown(Vector2 position, int button) {
    // The pointer moves even when the button number is out of range and the press itself is
    // ignored.
    next_.mousePosition = position;
    if (button < 0 || button >= kMouseButtonCount) return;
    if (!next_.mouseHeld.test(button)) next_.mousePressed.set(button);
    next_.mouseHeld.set(button);
}

void ScriptedInput::PointerUp(int button) {
    if (button < 0 || button >= kMouseButtonCount) return;
    if (next_.mouseHeld.test(button)) next_.mouseReleased.set(button);
    next_.mouseHeld.reset(button);
}

void ScriptedInput::Scroll(Vector2 steps) {
    next_.mouseScroll += steps;
}

FingerContact* ScriptedInput::FindFinger(int fingerId) {
    auto it = std::find_if(next_.fingers.begin(), next_.fingers.end(),
                           [&](const FingerContact& f) { return f.fingerId == fingerId; });
    // The pointer leads into the vector, so use it before any finger is added or removed.
    return it == next_.fingers.end() ? nullptr : &*it;
}

void ScriptedInput::TouchDown(int fingerId, Vector2 position) {
    // A second touch-down with a known id moves that finger, keeping ids unique in the list.
    if (FingerContact* finger = FindFinger(fingerId)) {
        finger->position = position;
        return;
    }
    next_.fingers.push_back({fingerId, position});
}

void ScriptedInput::TouchMove(int fingerId, Vector2 position) {
    if (FingerContact* finger = FindFinger(fingerId)) finger->position = position;
}

void ScriptedInput::TouchUp(int fingerId) {
    std::erase_if(next_.fingers, [&](const FingerContact& f) { return f.fingerId == fingerId; });
}

void ScriptedInput::TouchCancel(int fingerId) {
    // An unknown finger leaves no mark. For a known one, the entry in the cancelled list is what
    // makes its last report Canceled instead of Ended.
    if (!FindFinger(fingerId)) return;
    TouchUp(fingerId);
    next_.cancelledFingers.push_back(fingerId);
}

void ScriptedInput::SetGamepad(const GamepadState& pad) {
    next_.gamepad = pad;
}

void ScriptedInput::SetAcceleration(Vector3 reading) {
    next_.acceleration = reading;
}

void ScriptedInput::RemoveAccelerometer() {
    next_.acceleration.reset();
}

void ScriptedInput::Type(const std::string& text) {
    next_.typed += text;
}

void ScriptedInput::Paste(const std::string& text) {
    next_.pasted += text;
}

void ScriptedInput::HoldKey(KeyCode key, int from, int to) {
    // HoldKey(key, 3, 5) shows the key held on polls 3 and 4 and released on 5. With from equal to
    // to, the press was scheduled first, so it works as a tap.
    At(from, [key](ScriptedInput& in) { in.Press(key); });
    At(to, [key](ScriptedInput& in) { in.Release(key); });
}

}  // namespace rd
