// AxisRamp: the keyboard ramp and the stick dead zone.
#include "platform/input/AxisRamp.hpp"

#include "platform/math/Mathf.hpp"

namespace rd {

// Moves a keyboard axis towards its target by rate × dt and rescales stick readings; the caller
// carries the axis value from step to step.
float AxisRamp::Step(float value, float target, float dt) const {
    if (target == 0) return Mathf::MoveTowards(value, 0.0f, gravity * dt);
    if (snap && value * target < 0) value = 0;
    return Mathf::MoveTowards(value, target, sensitivity * dt);
}

float ApplyDeadZone(float reading, float deadZone) {
    const float magnitude = Mathf::Abs(reading);
    if (magnitude <= deadZone || deadZone >= 1) return 0;
    // With a dead zone of 0.2, a reading of 0.6 becomes 0.4 / 0.8 = 0.5.
    const float stretched = Mathf::Min(1.0f, (magnitude - deadZone) / (1 - deadZone));
    return reading < 0 ? -stretched : stretched;
}

}  // namespace rd
