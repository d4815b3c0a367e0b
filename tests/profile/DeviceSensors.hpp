// DeviceSensors: an engine whose input reports an accelerometer or none, as a phone or a desktop.
#pragma once

#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"

namespace rd::test {

// Lives for a test, the input source it installs telling whether there is an accelerometer.
class DeviceSensors {
  public:
    explicit DeviceSensors(bool tiltSensor) {
        auto source = std::make_unique<ScriptedInput>();
        if (tiltSensor) source->SetAcceleration({0, 0, -1});  // lying face up
        InstallInput(engine_, std::move(source));
    }

  private:
    Engine engine_{1};
};

}  // namespace rd::test
