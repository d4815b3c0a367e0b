// EnterNickName: keeping the typed nickname.
#include "online/EnterNickName.hpp"

#include "online/MenuScene.hpp"
#include "online/NickName.hpp"
#include "platform/ui/InputField.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

// Focuses the field when the panel is enabled, then stores its text and leaves for the menu. A
// missing field is stored as an empty name, which HasNickName counts as none.
void EnterNickName::OnEnable() {
    if (UserNickName) UserNickName->ActivateInputField();
}

void EnterNickName::OnStartButtonClicked() {
    stored::kPlayerNickName.Write(UserNickName ? UserNickName->text() : std::string{});
    LoadMenuScene();
}

}  // namespace rd
