// NickName: the stored nickname, and the switch from the login panel to the nickname panel.
#pragma once

#include "profile/ProfileLimits.hpp"

namespace rd {

class GameObject;

// Characters a nickname may have.
inline constexpr int kNickNameLimit = kMaxNameCharacters;

// True when stored::kPlayerNickName is stored and not empty.
bool HasNickName();
// Hides the login panel and shows the nickname panel (either may be missing).
void ShowNickNamePanel(GameObject* loginPanel, GameObject* nickNamePanel);

}  // namespace rd
