// Engine: owns the live objects, scenes, routines and systems, and runs one frame at a time.
//
// One frame, in this order:
//   1. a pending scene switch: objects not kept are destroyed, the new scene is built, then
//      Awake and OnEnable run for its objects; then a focus change reported since the last
//      frame: OnApplicationFocus for every active behaviour;
//   2. fixed steps of Time::fixedDeltaTime, as many as the accumulated time asks:
//      FixedUpdate, then the systems' FixedStep (physics and contacts);
//   3. Start for every behaviour that has not started;
//   4. Update;
//   5. routines whose wait is over resume;
//   6. LateUpdate;
//   7. the systems' Present (audio, renderer; the renderer and the UI's draw list only on a
//      drawn frame);
//   8. destroys take effect, then the systems' EndFrame (the preference store writes).
// Within a step, behaviours are called in creation order, and only those that override it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/HookList.hpp"
#include "platform/core/RoutineScheduler.hpp"
#include "platform/core/Scene.hpp"

namespace rd {

class Behaviour;
class Component;

// Whether a frame is shown: a paced window loop runs several game frames per drawn frame when
// drawing falls behind, and draws only the last of them.
enum class FrameDrawing { Draw, Skip };
class GameObject;
class Transform;

// Created once per application run (tests may create several in turn, never two at once).
// Constructing it resets the shared clocks, flags and the random generator.
class Engine {
  public:
    explicit Engine(std::uint32_t seed = 0);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static bool exists() { return current_ != nullptr; }

    // Runs one frame of this time (given by the caller: fixed, measured or recorded).
    void RunFrame(double unscaledSeconds, FrameDrawing drawing = FrameDrawing::Draw);
    // False inside a frame that runs but is not shown (systems skip their drawing).
    bool drawsThisFrame() const { return drawing_ == FrameDrawing::Draw; }
    // True once a quitting frame has completed and every quit hook has run.
    bool finished() const { return finished_; }
    // The window gained or lost the player's attention (lost also when it is minimised). Told
    // to the behaviours at the start of the next frame; a change back before then is none.
    void SetApplicationFocus(bool focused);
    bool applicationFocused() const { return focused_; }

    template <class T>
    T* AddSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    template <class T>
    T* GetSystem() const {
        for (const auto& system : systems_) {
            if (auto* found = dynamic_cast<T*>(system.get())) return found;
        }
        return nullptr;
    }

    // Every live object in creation order, across the active and the kept scene.
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
    RoutineScheduler& routines() { return routines_; }
    Scene* activeScene() const { return activeScene_.get(); }
    Scene* keptScene() const { return keptScene_.get(); }

    // Used by the object model; game code goes through GameObject, Object and SceneManager.
    GameObject* CreateObject(std::string name, Transform* parent);
    GameObject* CloneObject(const GameObject& original, Transform* parent);
    void RegisterScene(std::string name, SceneBuilder builder);
    bool IsSceneRegistered(std::string_view name) const;
    bool RequestScene(std::string_view name, std::shared_ptr<AsyncOperation> operation);
    void RequestDestroy(GameObject& object);
    void RequestDestroy(Component& component);
    void Keep(GameObject& object);
    // Moves an object and its subtree to a scene (re-parenting across scenes).
    void MoveToScene(GameObject& object, Scene* scene);
    // Hook bookkeeping when activity or the enabled switch changes.
    void OnActivated(GameObject& root);
    void OnDeactivated(GameObject& root);
    void OnBehaviourAttached(Behaviour& behaviour);
    void OnBehaviourEnabled(Behaviour& behaviour);
    void OnBehaviourDisabled(Behaviour& behaviour);

  private:
    void SwitchSceneIfDue();
    void RunFixedSteps();
    void RunStarts();
    void ProcessDestroys();
    void RunQuitHooks();
    void TellFocusIfChanged();
    void Enable(Behaviour& behaviour);
    void Disable(Behaviour& behaviour);
    void TearDown(Behaviour& behaviour);
    void DestroyTree(GameObject& object, std::vector<GameObject*>& doomed);
    void UnloadScene(Scene* scene);
    void FreeDoomed();
    bool hooksHeld() const { return buildDepth_ > 0; }

    static inline Engine* current_ = nullptr;

    std::vector<std::unique_ptr<GameObject>> objects_;
    std::unordered_map<std::string, SceneBuilder> builders_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> keptScene_;
    std::string pendingScene_;
    std::shared_ptr<AsyncOperation> pendingOperation_;
    bool scenePending_ = false;

    HookList fixedUpdates_;
    HookList updates_;
    HookList lateUpdates_;
    std::vector<Behaviour*> startQueue_;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<EngineSystem>> systems_;

    std::vector<GameObject*> destroyQueue_;
    std::vector<Component*> componentDestroyQueue_;
    std::uint64_t nextOrder_ = 1;
    int buildDepth_ = 0;
    double fixedAccumulator_ = 0;
    bool finished_ = false;
    bool focused_ = true;
    bool focusTold_ = true;  // what the behaviours last heard
    FrameDrawing drawing_ = FrameDrawing::Draw;
};

}  // namespace rd
