// ShowcaseTurntable: turns the shop's car slowly on its stand, and as the player drags it.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace rd {

class GameObject;

// Made by the menu scene's builder on the shop panel, so it runs only while the shop is open and
// a press on the panel's bare background (the showroom seen through it) is a drag of the car. A
// press on a control or on a popup over the panel turns nothing.
class ShowcaseTurntable : public Behaviour, public DragHandler {
  public:
    GameObject* showcase = nullptr;  // turned round its up axis
    float degreesPerSecond = 20;     // while nobody holds it
    float degreesPerPixel = 0.4f;    // a drag to the right turns the car to the right

    void Update() override;

    bool dragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData& event) override;

    bool held() const { return held_; }

  private:
    void Turn(float degrees);

    bool held_ = false;
};

}  // namespace rd
