// SceneCatalog: the scene builders by name; each scene adds its line here as it is built.
#include "scenes/SceneCatalog.hpp"

#include "platform/core/Scene.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"
#include "scenes/QuickStartScene.hpp"
#include "scenes/SignInScene.hpp"

namespace rd {

void RegisterGameScenes() {
    SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    SceneManager::Register(kGameUiScene, BuildGameUiScene);
    SceneManager::Register(kQuickStartScene, BuildQuickStartScene);
    SceneManager::Register(kSignInScene, BuildSignInScene);
}

}  // namespace rd
