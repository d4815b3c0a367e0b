// EnterNickName: the nickname panel's start button.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class InputField;

// On the nickname panel, made by the sign-in screen's builder. The field takes the keyboard as
// soon as the panel shows, so the player can type at once.
class EnterNickName : public Behaviour {
  public:
    InputField* UserNickName = nullptr;

    void OnEnable() override;
    // Stores the field's text (an empty one too) as the nickname and opens the menu.
    void OnStartButtonClicked();
};

}  // namespace rd
