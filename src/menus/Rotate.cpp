// Rotate: the remembered angles with the y angle advanced by the frame's time.
#include "menus/Rotate.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Quaternion.hpp"

namespace rd {

void Rotate::Start() {
    angle = transform()->eulerAngles();
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * Time::deltaTime();
    transform()->SetRotation(Quaternion::Euler(angle));
}

}  // namespace rd
