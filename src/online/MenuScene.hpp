// MenuScene: where the sign-in screen goes once the player is in: the menu scene "GameUi".
#pragma once

namespace rd {

inline constexpr const char* kMenuSceneName = "GameUi";
// Until the menu scene is part of the game, the sign-in screen hands over to the quick-start
// menu, which the program opened before the sign-in screen existed.
inline constexpr const char* kMenuStandInSceneName = "QuickStart";

// Loads "GameUi" at the next frame, or its stand-in while "GameUi" is not registered.
void LoadMenuScene();

}  // namespace rd
