// SteeringChoice: tilt steering where the device can be tilted, and how the choice reads.
#pragma once

#include <string>

namespace rd {

// True when the device has an accelerometer; a desktop has none, and its tilt is only the
// steering keys' stand-in.
bool TiltSensorPresent();

// The steering setting of a first start: tilt where there is a sensor to tilt, else the
// on-screen buttons, so that a mouse player can steer.
bool FirstStartSteersByTilt();

// The steering setting's label: "TILT" or "TOUCH"; tilt without a sensor says it cannot work.
std::string SteeringText(bool tilt);

}  // namespace rd
