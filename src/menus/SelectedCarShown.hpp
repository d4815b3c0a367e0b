// SelectedCarShown: a showcase that shows only the selected car, whichever the shop chose.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// On a showcase root with one child per car number (the main menu's road car); follows the
// profile's CarSel every frame, touching the children only when the selection changes.
class SelectedCarShown : public Behaviour {
  public:
    void Update() override;

  private:
    int shown_ = -1;
};

}  // namespace rd
