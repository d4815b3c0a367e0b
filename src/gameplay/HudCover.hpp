// HudCover: keeps the driving HUD out of sight while a run panel covers the road.
#pragma once

#include <vector>

#include "platform/core/Component.hpp"

namespace rd {

class CanvasGroup;
class GameObject;

// Made by the HUD builder on the driving canvas. Each LateUpdate, after the buttons and the run
// controller have opened or closed their panels, it fades the HUD's group out while any of the
// panels shows (the start screen, the pause menu and its settings, a crash's offer, the result,
// the coins message) and back in as soon as none is open or opening: the panels are see-through
// over the road, and their texts and buttons would otherwise be read against the numbers and pedals
// beneath. The HUD's objects stay active, so a pedal held when a panel opens still hears its
// release.
class HudCover : public Behaviour {
  public:
    CanvasGroup* hud = nullptr;
    std::vector<GameObject*> panels;

    void LateUpdate() override;
};

}  // namespace rd
