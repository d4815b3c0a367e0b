// SpeedView: the driving camera's field of view widens a little with the vehicle's speed.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// Sits on the driving scene's camera; each LateUpdate sets its field of view from the speed the
// vehicle drove this frame, kNarrowest at rest up to kWidest at kFullSpeed and above.
class SpeedView : public Behaviour {
  public:
    static constexpr float kNarrowest = 60;
    static constexpr float kWidest = 70;
    static constexpr float kFullSpeed = 1.0f;  // world units per frame

    static float FieldOfViewAt(float speed);
    void LateUpdate() override;
};

}  // namespace rd
