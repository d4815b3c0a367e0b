// Component and Behaviour: what objects are made of, and the lifecycle hooks the engine calls.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/Object.hpp"

namespace rd {

class Collider;
class Collision;
class Routine;

// A component's exact type, one address per type, so that looking up a final type takes a
// comparison instead of a dynamic_cast (the layout asks every object for its rect each frame).
using ComponentKind = const void*;
template <class T>
struct ComponentKindTag {
    static constexpr char tag = 0;
};
template <class T>
constexpr ComponentKind KindOf() {
    return &ComponentKindTag<T>::tag;
}

// A part of a game object. Components are created by GameObject::AddComponent and copied by
// Instantiate through their copy constructor (references to other objects are copied as they are).
class Component : public Object {
  public:
    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;
    const std::string& tag() const;
    bool CompareTag(const std::string& tag) const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

  protected:
    Component() = default;
    Component(const Component& other) : Object(other) {}
    Component& operator=(const Component&) = delete;

  private:
    friend class GameObject;
    friend class Engine;

    using Cloner = std::unique_ptr<Component> (*)(const Component&);
    GameObject* gameObject_ = nullptr;
    Cloner cloner_ = nullptr;       // null for component types that cannot be copied
    ComponentKind kind_ = nullptr;  // the type AddComponent made
    bool destroyPending_ = false;
};

// Which per-frame hooks a behaviour type overrides; only those get called.
enum HookBits : std::uint32_t {
    kHookFixedUpdate = 1u << 0,
    kHookUpdate = 1u << 1,
    kHookLateUpdate = 1u << 2,
};

// A component with an enabled switch and the lifecycle hooks. Hooks are public overrides.
//
// Order: Awake when the object is created or first becomes active (even while disabled), then
// OnEnable; Start once before the first Update, from the frame after creation at the latest;
// FixedUpdate per fixed step; Update; LateUpdate; OnApplicationFocus when the window's focus
// changed, at the start of the next frame; OnDisable when disabled or deactivated;
// OnDestroy at the end of the frame of its Destroy. Routines started here end with the
// behaviour, and when its object is deactivated.
class Behaviour : public Component {
  public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}
    // The window lost (false) or regained (true) the player's attention; active ones only.
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnCollisionEnter(const Collision&) {}
    virtual void OnTriggerEnter(Collider&) {}

    // Runs the routine at once up to its first wait; returns an id for StopCoroutine.
    std::uint64_t StartCoroutine(Routine routine);
    void StopCoroutine(std::uint64_t id);
    void StopAllCoroutines();

  protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

  private:
    friend class GameObject;
    friend class Engine;
    friend class RoutineScheduler;

    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // between OnEnable and OnDisable
    bool startQueued_ = false;
    std::uint32_t hooks_ = 0;
    std::uint64_t order_ = 0;  // creation order; calls within a step follow it
    int routineCount_ = 0;
};

// The hooks a type overrides, found at compile time: &T::Update names Behaviour::Update only
// when no class between T and Behaviour overrides it.
template <class T>
constexpr std::uint32_t HookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        using Hook = void (Behaviour::*)();
        std::uint32_t mask = 0;
        if constexpr (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) mask |= kHookFixedUpdate;
        if constexpr (!std::is_same_v<decltype(&T::Update), Hook>) mask |= kHookUpdate;
        if constexpr (!std::is_same_v<decltype(&T::LateUpdate), Hook>) mask |= kHookLateUpdate;
        return mask;
    }
}

}  // namespace rd
