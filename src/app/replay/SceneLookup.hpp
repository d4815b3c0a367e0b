// SceneLookup: an object of the current scene by name, found once rather than every frame.
#pragma once

#include <string>

#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"

namespace rd {

class Scene;

// Looks the object up when the active scene changes and, while it is missing, every
// kRetryFrames frames: a search of the whole scene costs more than what observers do with it.
class SceneLookup {
  public:
    static constexpr int kRetryFrames = 30;

    explicit SceneLookup(std::string name) : name_(std::move(name)) {}
    GameObject* Get();
    template <class T>
    T* Component() {
        GameObject* object = Get();
        return object ? object->GetComponent<T>() : nullptr;
    }

  private:
    std::string name_;
    Ref<GameObject> object_;
    const Scene* scene_ = nullptr;
    int lookedAtFrame_ = 0;
};

}  // namespace rd
