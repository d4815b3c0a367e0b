// AxisRamp: how keyboard axes ramp and how stick readings lose their dead zone.
#pragma once

namespace rd {

// Players expect keyboard steering to build up and settle rather than jump: these are the
// customary values (units per second), with an instant snap to 0 when the direction reverses.
struct AxisRamp {
    float sensitivity = 3;
    float gravity = 3;
    bool snap = true;

    // The axis value after dt seconds of holding toward target (−1, 0 or 1).
    float Step(float value, float target, float dt) const;
};

// Readings inside the dead zone count as 0; the rest is stretched to keep the full range.
float ApplyDeadZone(float reading, float deadZone);

}  // namespace rd
