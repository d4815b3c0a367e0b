// SceneLookup: the cached handle and when to search again.
#include "app/replay/SceneLookup.hpp"

#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"

namespace rd {

GameObject* SceneLookup::Get() {
    const Scene* scene = SceneManager::GetActiveScene();
    const bool newScene = scene != scene_;
    if (object_ && !newScene) return object_.get();
    if (newScene || Time::frameCount() - lookedAtFrame_ >= kRetryFrames) {
        scene_ = scene;
        lookedAtFrame_ = Time::frameCount();
        object_ = GameObject::Find(name_);
    }
    return object_.get();
}

}  // namespace rd
