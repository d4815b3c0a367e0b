// InputSource: where a frame's input comes from (window events, a test script, the driver).
#pragma once

#include <string>

#include "platform/input/InputState.hpp"

namespace rd {

// Owned by the input system; polled once at the start of every frame.
class InputSource {
  public:
    virtual ~InputSource() = default;
    // Brings state up to date for the frame that begins. The transient fields arrive cleared;
    // the held ones still hold the previous frame's values.
    virtual void Poll(InputState& state) = 0;
    // Whether the device has an accelerometer, known before the first poll (a first start
    // chooses its steering by it); its readings arrive with the polls.
    virtual bool hasAccelerometer() const { return false; }
    virtual std::string clipboardText() const { return {}; }
    virtual void SetClipboardText(const std::string&) {}
};

}  // namespace rd
