// NickName: the stored nickname, and the switch from the login panel to the nickname panel.
#pragma once

namespace rd {

class GameObject;

inline constexpr const char* kNickNameKey = "PlayerNickName";
// Characters a nickname may have: as many as the menu's greeting "Welcome <name>" shows on
// one line.
inline constexpr int kNickNameLimit = 16;

// True when "PlayerNickName" is stored and not empty.
bool HasNickName();
// Hides the login panel and shows the nickname panel (either may be missing).
void ShowNickNamePanel(GameObject* loginPanel, GameObject* nickNamePanel);

}  // namespace rd
