// GuestLogin: playing as a guest, and the sign-in screen's quit button.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// On the sign-in screen's canvas; its panels are set by the screen's builder.
class GuestLogin : public Behaviour {
  public:
    GameObject* LoginPanel = nullptr;
    GameObject* EnterNickNamePanel = nullptr;

    // "LoginMode" becomes "Guest"; a player with a nickname goes to the menu, one without is
    // asked for it.
    void GuestLoginClicked();
    void QuitGame();
    // The back key (Escape, a pad's east or back button) on the nickname card goes back to the
    // sign-in choices.
    void Update() override;
};

}  // namespace rd
