// TiltEmulator: steers a virtual phone's gravity reading at a steady rate.
#include "platform/input/TiltEmulator.hpp"

#include "platform/math/Mathf.hpp"

namespace rd {

Vector3 TiltEmulator::Step(float steer, float dt) {
    const float target = Mathf::Clamp(steer, -1.0f, 1.0f) * kFullTilt;
    x_ = Mathf::MoveTowards(x_, target, kFullTilt / kRampSeconds * Mathf::Max(dt, 0.0f));
    return reading();
}

Vector3 TiltEmulator::reading() const {
    // Tilting moves part of gravity onto x; the reading stays one gravity long.
    return {x_, 0, -Mathf::Sqrt(1 - x_ * x_)};
}

}  // namespace rd
