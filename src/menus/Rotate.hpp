// Rotate: an object spinning about the vertical axis at 100 degrees a second.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

// Put by the menu scene's builder on a spinning decoration; keeps its tilt about x and z.
class Rotate : public Behaviour {
  public:
    static constexpr float kDegreesPerSecond = 100;

    Vector3 angle;  // Euler angles, remembered at the start

    void Start() override;
    void Update() override;
};

}  // namespace rd
