// DeviceLoginPanel: the code and address a device login asks the player to type elsewhere.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class Text;

// On the sign-in screen's canvas. Shows its panel while the social login waits with a code,
// hides it when the login ends; the panel's cancel button calls CancelLogin.
class DeviceLoginPanel : public Behaviour {
  public:
    GameObject* Panel = nullptr;
    Text* UserCode = nullptr;
    Text* Address = nullptr;

    void Update() override;
    void CancelLogin();
};

}  // namespace rd
