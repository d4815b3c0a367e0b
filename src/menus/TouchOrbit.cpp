// TouchOrbit: the drag's reach (between the press and now) times the pointer's movement.
#include "menus/TouchOrbit.hpp"

#include "menus/GameUi.hpp"
#include "menus/OrbitAngles.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/Camera.hpp"

namespace rd {

// Dragging adds to two angular velocities, which Update applies to the yaw and pitch, turns into a
// camera pose around the target, and then lets fade, so the orbit glides on after release. Start
// takes the first angles from the camera's own pose.
void TouchOrbit::Awake() {
    Application::SetVSyncCount(0);
    Application::SetTargetFrameRate(TargetFrame);
}

void TouchOrbit::Start() {
    const Vector3 angles = transform()->eulerAngles();
    rotationYAxis = angles.y;
    rotationXAxis = angles.x;
}

Vector3 TouchOrbit::PointerDirection() {
    const Camera* camera = Camera::main();
    if (!camera) return {};
    Vector3 screen = Input::mousePosition();
    // The far plane gives the screen point its depth; the world point found there is reduced to
    // unit length, so only its direction counts.
    screen.z = camera->farClipPlane();
    return camera->ScreenToWorldPoint(screen).normalized();
}

void TouchOrbit::Update() {
    if (Application::targetFrameRate() != TargetFrame) Application::SetTargetFrameRate(TargetFrame);
    if (!target || GameUi::GameScr != Scr::ShopScr) return;
    // On the press frame both positions are equal, so the reach is 0 and the first frame adds no
    // speed.
    if (Input::GetMouseButtonDown(0)) Pos1 = PointerDirection();
    if (Input::GetMouseButton(0)) {
        Pos2 = PointerDirection();
        const float reach = Vector2::Distance({Pos2.x, Pos2.y}, {Pos1.x, Pos1.y});
        const float dt = Time::deltaTime();
        // A reach of 0.1 at 60 frames a second with xSpeed 120 and an axis of 1 adds 0.1 * 3 / 60
        // * 120 = 0.6 degrees per frame.
        velocityX += reach * 3 * dt * xSpeed * Input::GetAxis("Mouse X");
        velocityY += reach * 3 * dt * ySpeed * Input::GetAxis("Mouse Y");
    }
    rotationYAxis += velocityX;
    rotationXAxis = orbit::ClampAngle(rotationXAxis - velocityY, yMinLimit, yMaxLimit);
    distance = Mathf::Clamp(distance, distanceMin, distanceMax);
    orbit::PlaceAround(*transform(), *target->transform(), rotationXAxis, rotationYAxis, distance);
    // At 60 frames a second this is 2 / 60, so each frame takes a thirtieth off the speed. The
    // clamp keeps a frame longer than half a second from reversing the motion.
    const float settle = Mathf::Clamp01(Time::deltaTime() * smoothTime);
    velocityX = Mathf::LerpUnclamped(velocityX, 0, settle);
    velocityY = Mathf::LerpUnclamped(velocityY, 0, settle);
}

void TouchOrbit::OntouchCamera() {
    velocityX += 2 * xSpeed;
    velocityY += 2 * ySpeed;
}

}  // namespace rd
