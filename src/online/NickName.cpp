// NickName: the two checks the guest button and the cloud load share.
#include "online/NickName.hpp"

#include "platform/core/GameObject.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

bool HasNickName() {
    return stored::kPlayerNickName.IsStored() && !stored::kPlayerNickName.Read().empty();
}

void ShowNickNamePanel(GameObject* loginPanel, GameObject* nickNamePanel) {
    if (loginPanel) loginPanel->SetActive(false);
    if (nickNamePanel) nickNamePanel->SetActive(true);
}

}  // namespace rd
