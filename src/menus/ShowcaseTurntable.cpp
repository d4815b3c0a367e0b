// ShowcaseTurntable: the stand's slow turn, paused while the player's finger holds the car.
#include "menus/ShowcaseTurntable.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"

namespace rd {

void ShowcaseTurntable::Update() {
    if (!held_) Turn(degreesPerSecond * Time::deltaTime());
}

void ShowcaseTurntable::OnBeginDrag(const PointerEventData& event) {
    held_ = event.hit == gameObject();
}

void ShowcaseTurntable::OnDrag(const PointerEventData& event) {
    if (held_) Turn(-event.delta.x * degreesPerPixel);
}

void ShowcaseTurntable::OnEndDrag(const PointerEventData&) {
    held_ = false;
}

void ShowcaseTurntable::Turn(float degrees) {
    if (!showcase || degrees == 0) return;
    showcase->transform()->Rotate({0, degrees, 0});
}

}  // namespace rd
