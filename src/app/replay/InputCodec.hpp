// InputCodec: a frame's device input as the members of a recording line, and back.
#pragma once

#include <nlohmann/json_fwd.hpp>
#include <string>

#include "platform/input/InputFrame.hpp"
#include "platform/input/InputState.hpp"

namespace rd {

class JsonLine;

// Writes only what changed since the previous frame: "down" and "up" (keys and mouse buttons
// pressed and released this frame, by name), "held" when the held set is not what those
// imply, "pointer", "scroll", "fingers", "cancelled", "pad", "sensor" (a real accelerometer),
// "typed", "pasted", and, as the game read them, "axes" and "accel". Floats go out as the
// double they convert to, so that they read back bit-exact.
class InputWriter {
  public:
    void Write(JsonLine& line, const InputFrame& frame);

  private:
    InputState previous_;
    float horizontal_ = 0;
    float vertical_ = 0;
    Vector3 acceleration_{0, 0, -1};
};

// Rebuilds the device state frame by frame from what InputWriter wrote.
class InputReader {
  public:
    // False, with the reason, when a member is malformed; the state is then unspecified.
    bool Read(const nlohmann::json& line, std::string& error);
    const InputState& state() const { return state_; }

  private:
    InputState state_;
};

}  // namespace rd
