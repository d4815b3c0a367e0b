// SteeringChoice: asks the input layer whether the device has an accelerometer.
#include "profile/SteeringChoice.hpp"

#include "platform/input/Input.hpp"

namespace rd {

bool TiltSensorPresent() {
    return Input::accelerometerPresent();
}

bool FirstStartSteersByTilt() {
    return TiltSensorPresent();
}

std::string SteeringText(bool tilt) {
    if (!tilt) return "TOUCH";
    return TiltSensorPresent() ? "TILT" : "TILT\n(NO SENSOR)";
}

}  // namespace rd
