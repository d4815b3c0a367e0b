// MenuScene: loading the menu scene from the sign-in screen.
#include "online/MenuScene.hpp"

#include "platform/core/Scene.hpp"

namespace rd {

void LoadMenuScene() {
    SceneManager::LoadScene(SceneManager::IsRegistered(kMenuSceneName) ? kMenuSceneName
                                                                       : kMenuStandInSceneName);
}

}  // namespace rd
