// Selectable: the base of the controls the player operates, with the interactable switch and
// what the keys and the gamepad may do with it.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class RectTransform;

// What a left or right key (or shoulder button) does to a control that steps something, such
// as the garage's arrows: it presses the control instead of moving the focus.
enum class NavStep { None, Previous, Next };

// A control that is not interactable still catches the pointer (so nothing behind it reacts)
// but ignores it. Controls under a closing panel or a non-interactable group count as not
// interactable too.
class Selectable : public Behaviour {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

    // Whether the keys' focus may land here; off for controls the keys already drive (the
    // driving screen's pedals, steering and siren).
    bool navigable() const { return navigable_; }
    void SetNavigable(bool on) { navigable_ = on; }
    // The screen's main control (PLAY, START, OK): where the focus first shows.
    bool isMain() const { return main_; }
    void SetMain(bool on) { main_ = on; }
    // The control the back key presses while it is on screen (an advertisement's close, a
    // popup's CANCEL).
    bool isCancel() const { return cancel_; }
    void SetCancel(bool on) { cancel_ = on; }
    // Controls laid out along a path (the levels on the city map) go round in this order by
    // Tab, in the places reading order gives them; 0 is none.
    int tabOrder() const { return tabOrder_; }
    void SetTabOrder(int order) { tabOrder_ = order; }
    NavStep step() const { return step_; }
    void SetStep(NavStep step) { step_ = step; }
    // A press here leaves the text field that has the keyboard focus typing (on-screen keys).
    bool keepsTextFocus() const { return keepsTextFocus_; }
    void SetKeepsTextFocus(bool on) { keepsTextFocus_ = on; }

    // Held down by a pointer now, for the pressed look.
    virtual bool isPressedNow() const { return false; }

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    RectTransform* rectTransform() const;

  private:
    bool interactable_ = true;
    bool navigable_ = true;
    bool main_ = false;
    bool cancel_ = false;
    bool keepsTextFocus_ = false;
    NavStep step_ = NavStep::None;
    int tabOrder_ = 0;
};

}  // namespace rd
