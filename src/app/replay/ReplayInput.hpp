// ReplayInput: an input source that gives each frame the device state a recording holds.
#pragma once

#include "platform/input/InputSource.hpp"
#include "platform/input/InputState.hpp"

namespace rd {

class ReplayInput final : public InputSource {
  public:
    // The state the next frame's poll reports.
    void SetNext(const InputState& state) { next_ = state; }
    void Poll(InputState& state) override { state = next_; }

  private:
    InputState next_;
};

}  // namespace rd
