// GuestLogin: the guest button and the quit button.
#include "online/GuestLogin.hpp"

#include "online/MenuScene.hpp"
#include "online/NickName.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

// Moves the player between the login panel, the nickname panel and the menu. The guest mode is
// stored before the nickname check, so it is already set when the nickname panel's own button
// opens the menu.
void GuestLogin::GuestLoginClicked() {
    stored::kLoginMode.Write(stored::kLoginGuest);
    if (HasNickName()) {
        Debug::Log("Entered name is ", stored::kPlayerNickName.Read());
        LoadMenuScene();
        return;
    }
    ShowNickNamePanel(LoginPanel, EnterNickNamePanel);
}

void GuestLogin::Update() {
    // Escape counts only while the nickname panel shows. Going back leaves the stored login mode
    // as it is.
    if (!EnterNickNamePanel || !EnterNickNamePanel->activeSelf()) return;
    if (!Input::GetKeyDown(KeyCode::Escape)) return;
    EnterNickNamePanel->SetActive(false);
    if (LoginPanel) LoginPanel->SetActive(true);
}

void GuestLogin::QuitGame() {
    Application::Quit();
}

}  // namespace rd
