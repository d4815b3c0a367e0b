// Scene and SceneManager: scenes registered by name with a builder, loaded at the next frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace rd {

// One loaded scene. The engine owns it; objects point at the scene they belong to.
class Scene {
  public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }

  private:
    std::string name_;
};

// Returned by LoadSceneAsync. The switch waits while allowSceneActivation is false; the current
// scene keeps running meanwhile.
class AsyncOperation {
  public:
    bool allowSceneActivation = true;
    bool isDone() const { return done_; }
    // 0.9 while held back, as loading is otherwise instant; 1 once switched.
    float progress() const { return done_ ? 1.0f : 0.9f; }

  private:
    friend class Engine;
    bool done_ = false;
};

using SceneBuilder = std::function<void()>;

class SceneManager {
  public:
    // Builders create the scene's objects with GameObject::Create; their Awake and OnEnable
    // run once the whole scene is built.
    static void Register(std::string name, SceneBuilder builder);
    static bool IsRegistered(std::string_view name);
    // Switches at the start of the next frame. An unknown name is logged and changes nothing.
    static bool LoadScene(std::string_view name);
    // Null (and a logged error) for an unknown name.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name);
    static Scene* GetActiveScene();
};

}  // namespace rd
