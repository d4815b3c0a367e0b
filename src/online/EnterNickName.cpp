// EnterNickName: keeping the typed nickname.
#include "online/EnterNickName.hpp"

#include "online/MenuScene.hpp"
#include "online/NickName.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/InputField.hpp"

namespace rd {

// Gives the nickname field the keyboard on enabling; the start button then stores its text before
// the menu is loaded, so the name is in place when the menu opens.
void EnterNickName::OnEnable() {
    if (UserNickName) UserNickName->ActivateInputField();
}

void EnterNickName::OnStartButtonClicked() {
    PlayerPrefs::SetString(kNickNameKey, UserNickName ? UserNickName->text() : std::string{});
    LoadMenuScene();
}

}  // namespace rd
