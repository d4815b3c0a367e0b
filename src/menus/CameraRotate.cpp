// CameraRotate: a swipe adds speed, which settles back to the drift of 0.2 degrees a frame.
#include "menus/CameraRotate.hpp"

#include "menus/OrbitAngles.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"

namespace rd {

// Turns swipes into two turning speeds, adds these to the stored orbit angles each frame and
// places the camera around the target from the result. Start must run after Awake, because it
// reads back the rotation Awake sets as the starting angles.
void CameraRotate::Awake() {
    transform()->SetPosition(CamPosition);
    transform()->SetRotation(Quaternion::Euler(CamRotation));
}

void CameraRotate::Start() {
    const Vector3 angles = transform()->eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
}

void CameraRotate::LateUpdate() {
    if (!target) return;
    if (Input::touchCount() > 0) {
        touch = Input::GetTouch(0);
        if (touch.phase == TouchPhase::Began || touch.phase == TouchPhase::Moved) {
            velocityX += Speed * touch.deltaPosition.x / static_cast<float>(Screen::width());
            velocityY += Speed * touch.deltaPosition.y / static_cast<float>(Screen::height());
            minspeedx = velocityX > 0 ? 0.2f : -0.2f;
        }
    }
    rotationYAxis += velocityX;
    rotationXAxis = orbit::ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    // At 60 frames a second settle is 2 / 60, about 0.033, so each frame closes a thirtieth of the
    // gap to the resting speed. The clamp keeps a very long frame from overshooting it.
    const float settle = Mathf::Clamp01(Time::deltaTime() * smoothTime);
    velocityX = Mathf::LerpUnclamped(velocityX, minspeedx, settle);
    velocityY = Mathf::LerpUnclamped(velocityY, 0, settle);
    orbit::PlaceAround(*transform(), *target->transform(), rotationXAxis, rotationYAxis, distance);
}

}  // namespace rd
