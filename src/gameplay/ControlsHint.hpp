// ControlsHint: the run's start screen names the controls, the keys' or the pad's.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class Text;

// Sits on the start screen's line of controls, made by the driving scene's builder; follows
// the device in use each frame, so a player who picks up the pad reads the pad's buttons.
class ControlsHint : public Behaviour {
  public:
    static constexpr const char* kKeys = "ARROWS STEER    DOWN BRAKE    SPACE SIREN    P PAUSE";
    static constexpr const char* kPad = "STICK STEER    LT BRAKE    A SIREN    START PAUSE";

    Text* line = nullptr;

    void Start() override;
    void Update() override;

  private:
    void Show();
    bool pad_ = false;
};

}  // namespace rd
