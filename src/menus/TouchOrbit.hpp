// TouchOrbit: the shop's orbit camera, turned round the car by dragging.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/input/Touch.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// Made by the menu scene's builder on "Main Camera"; orbits `target` only on the shop screen,
// and everywhere keeps the engine's frame rate at TargetFrame.
class TouchOrbit : public Behaviour {
  public:
    GameObject* target = nullptr;
    float distance = 5;
    float xSpeed = 120;
    float ySpeed = 120;
    float yMinLimit = -20;
    float yMaxLimit = 80;
    float distanceMin = 0.5f;
    float distanceMax = 15;
    float smoothTime = 2;
    float rotationYAxis = 0;
    float rotationXAxis = 0;
    float velocityX = 0;
    float velocityY = 0;
    Touch touch;
    int TargetFrame = 60;
    Vector3 Pos1;  // the pointer's direction at the press
    Vector3 Pos2;  // and now

    void Awake() override;
    void Start() override;
    void Update() override;
    // A push of the orbit, for a UI event.
    void OntouchCamera();

  private:
    static Vector3 PointerDirection();
};

}  // namespace rd
