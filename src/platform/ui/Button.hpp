// Button: a control that reports clicks, and presses and releases for hold-type controls.
#pragma once

#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// onClick fires when the pointer is released over the button it went down on; onPress when it
// goes down on it; onRelease when that pointer comes up again, wherever it is by then, so a
// held accelerator is always let go.
class Button : public Selectable,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
  public:
    UiEvent<> onClick;
    UiEvent<> onPress;
    UiEvent<> onRelease;

    bool isPressed() const { return pressed_; }
    bool isPressedNow() const override { return pressed_; }

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
    void OnPointerClick(const PointerEventData& event) override;

  private:
    bool pressed_ = false;
};

}  // namespace rd
