// Selectable: the base of the controls the player operates, with the interactable switch.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class RectTransform;

// A control that is not interactable still catches the pointer (so nothing behind it reacts)
// but ignores it. Controls under a closing panel or a non-interactable group count as not
// interactable too.
class Selectable : public Behaviour {
  public:
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool IsInteractable() const;

  protected:
    Selectable() = default;
    Selectable(const Selectable&) = default;
    RectTransform* rectTransform() const;

  private:
    bool interactable_ = true;
};

}  // namespace rd
