// SceneManager: the game's door to scene registration and loading, kept by the engine.
#include "platform/core/Scene.hpp"

#include "platform/core/Engine.hpp"

namespace rd {

// Passes scene registration, lookup and load requests straight to the current engine; the manager
// keeps no state of its own.
void SceneManager::Register(std::string name, SceneBuilder builder) {
    Engine::current().RegisterScene(std::move(name), std::move(builder));
}

bool SceneManager::IsRegistered(std::string_view name) {
    return Engine::current().IsSceneRegistered(name);
}

bool SceneManager::LoadScene(std::string_view name) {
    return Engine::current().RequestScene(name, nullptr);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name) {
    auto operation = std::make_shared<AsyncOperation>();
    // The engine gets the operation together with the request. A refused request returns null, so
    // callers must check the pointer before reading progress.
    return Engine::current().RequestScene(name, operation) ? operation : nullptr;
}

Scene* SceneManager::GetActiveScene() {
    return Engine::current().activeScene();
}

}  // namespace rd
