// FocusNavigator: moving a visible focus between the controls on screen with the keys and the
// gamepad, and pressing the focused one.
#pragma once

#include <vector>

#include "platform/core/Ref.hpp"
#include "platform/input/KeyCode.hpp"
#include "platform/math/Vector2.hpp"

namespace rd {

class EventSystem;
class GameObject;
class Selectable;
class UiLayout;

// What the keys and the pad asked of the focus this frame.
struct NavInput {
    enum class Move { None, Up, Down, Left, Right, Next, Previous };
    Move move = Move::None;
    bool submit = false;        // Return, Space, the pad's south button
    bool back = false;          // Escape (the pad's east and back buttons stand for it)
    bool stepPrevious = false;  // the left shoulder button
    bool stepNext = false;      // the right shoulder button
    bool pointerPressed = false;
    std::vector<KeyCode> keys;  // the keys behind it, taken from the game once acted on
};

// Owned by the user-interface system, which runs it after the pointer events each frame. The
// controls it moves between are the navigable, interactable ones a click at their centre would
// reach. The focus shows from the first key or pad use (on the screen's main control) and hides
// again on a pointer press; it follows the screen when the focused control goes away. Keys it
// acts on are consumed, so the game sees them only where no control on screen took them: while
// driving, with no panel up, the arrows and Space stay the driver's.
class FocusNavigator {
  public:
    static constexpr float kStickPush = 0.5f;  // how far the stick goes before it moves the focus
    // A screen with nothing to focus for this long (a run being driven) hides the focus, so the
    // result screen after it needs a key to show it before a key presses anything.
    static constexpr float kHideAfterSeconds = 1;

    // Reads the frame's keys, pad and pointer presses from Input.
    NavInput ReadInput(const EventSystem& events);
    void Process(const NavInput& input, const UiLayout& layout, EventSystem& events);

    // The control with the focus while it shows, else null.
    GameObject* shown() const { return visible_ ? current_.get() : nullptr; }
    GameObject* current() const { return current_.get(); }

  private:
    // The controls the focus may land on now, in reading order (rows top to bottom, each left
    // to right); kept only for the frame that found them.
    void FindCandidates(const UiLayout& layout, const GameObject* within);
    static bool Eligible(const Selectable& control, const UiLayout& layout,
                         const GameObject* within);
    bool Unchanged(const UiLayout& layout) const;
    Selectable* Main() const;
    Selectable* Toward(const Selectable& from, Vector2 direction) const;
    Selectable* InTabOrder(const Selectable& from, int step) const;
    Selectable* Stepper(bool next) const;
    bool Contains(const GameObject* object) const;
    void Press(Selectable& control, EventSystem& events);
    static void Consume(const std::vector<KeyCode>& keys);

    Ref<GameObject> current_;
    Ref<GameObject> lastMain_;  // the screen's main control when the focus last looked
    bool visible_ = false;
    float emptyFor_ = 0;  // unscaled seconds the shown focus has had nothing to land on
    NavInput::Move stickMove_ = NavInput::Move::None;  // where the stick pointed last frame
    std::vector<Selectable*> candidates_;
};

}  // namespace rd
