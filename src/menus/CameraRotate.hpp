// CameraRotate: an orbit camera turned by swipes that keeps drifting slowly by itself.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/input/Touch.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// Made by the menu scene's builder on a camera of its own; circles `target` at `distance`
// after every frame's updates, in the direction of the last swipe.
class CameraRotate : public Behaviour {
  public:
    GameObject* target = nullptr;
    float distance = 25;
    float Speed = 30;
    float yMinLimit = -10;
    float yMaxLimit = 10;
    float smoothTime = 2;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;  // degrees per frame
    float velocityY = 0;
    float minspeedx = 0.2f;  // the drift
    Touch touch;
    Vector3 CamPosition{0, 150, 450};
    Vector3 CamRotation{0, 180, 0};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
};

}  // namespace rd
