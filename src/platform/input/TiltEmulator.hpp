// TiltEmulator: an accelerometer reading for devices without one, tilted by the steering keys.
#pragma once

#include "platform/math/Vector3.hpp"

namespace rd {

// A virtual phone lying face up: at rest it reads (0, 0, −1), one earth gravity straight down.
// Steering tilts it about its long axis at a steady rate up to kFullTilt on x, the reading at
// which the game's tilt steering (x × 5) is exactly as strong as a steering button; letting go
// levels it again at the same rate. Owned by the input system, stepped once per frame.
class TiltEmulator {
  public:
    static constexpr float kFullTilt = 0.2f;
    static constexpr float kRampSeconds = 0.25f;  // from level to full tilt

    // steer is −1 … 1 (keys give ±1, a stick anything between); returns the new reading.
    Vector3 Step(float steer, float dt);
    Vector3 reading() const;

  private:
    float x_ = 0;
};

}  // namespace rd
