// GameObject: a named, tagged node of a scene with a Transform and a list of components.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Transform.hpp"

namespace rd {

// Holds an object's identity, active state, Transform and components, with typed access to those
// components through templates. AddComponent records a component's kind, hooks and cloner while
// its exact type is still known, and Attach stores them; later lookups use the kind to match final
// types. Searches through children and parents follow the Transform links and repeat the
// single-object lookup at each step. Components marked for destruction are passed over by these
// lookups. The templates at the end complete declarations in Component and Object that need the
// full GameObject.
class Scene;

// Created by GameObject::Create (into the active scene, or the scene being built) or by
// Instantiate; owned by the engine until Destroy takes effect or its scene is unloaded.
class GameObject final : public Object {
  public:
    static GameObject* Create(std::string name, Transform* parent = nullptr);
    // The first active object with this name in any live scene; a name with '/' is a path
    // from a root object ("Menu/setScr"). Null when there is none.
    static GameObject* Find(std::string_view nameOrPath);
    static GameObject* FindWithTag(std::string_view tag);
    static std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag);

    ~GameObject() override;
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }

    Transform* transform() { return &transform_; }
    const Transform* transform() const { return &transform_; }
    Scene* scene() const { return scene_; }

    // The object's own switch, which may be true while an inactive ancestor keeps
    // activeInHierarchy false.
    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    template <class T, class... Args>
    T* AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // This object first, then its subtree depth-first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object first, then each parent up to the root.
    template <class T>
    T* GetComponentInParent() const;

    // The raw list, including components whose destruction is pending, which GetComponent leaves
    // out.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  private:
    friend class Engine;
    friend class Transform;
    friend class Object;

    explicit GameObject(std::string name);
    // Takes ownership and returns the same component as a plain pointer. The cloner is null for a
    // type that cannot be copied.
    Component* Attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                      std::uint32_t hooks, ComponentKind kind);
    // The component as a T, or null: by its kind for a final T, else by dynamic_cast.
    template <class T>
    static T* As(Component* component);
    void RefreshActiveInHierarchy();

    std::string name_;
    std::string tag_ = "Untagged";
    // Held by value and declared before components_, so it is destroyed after them.
    Transform transform_;
    // Each component has its own allocation, so pointers handed out stay valid when the vector
    // grows.
    std::vector<std::unique_ptr<Component>> components_;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    // A cached result: activeSelf_ combined with the parent's activeInHierarchy_. It must be
    // refreshed from the top down after a change, as RefreshActiveInHierarchy does.
    bool activeInHierarchy_ = true;
    // While set, Find and the tag lookups skip the object even though it still exists.
    bool destroyPending_ = false;
};

// The cast is unchecked, so original must really be a T. AddComponent ensures this by storing the
// cloner made for the very type it creates.
template <class T>
std::unique_ptr<Component> CloneComponent(const Component& original) {
    return std::make_unique<T>(static_cast<const T&>(original));
}

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    Component::Cloner cloner = nullptr;
    // Tested at compile time, so a component that cannot be copied still compiles and simply keeps
    // a null cloner.
    if constexpr (std::is_copy_constructible_v<T>) cloner = &CloneComponent<T>;
    // T's constructor runs before Attach, so it cannot yet reach its game object or sibling
    // components.
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    return static_cast<T*>(Attach(std::move(component), cloner, HookMaskOf<T>(), KindOf<T>()));
}

template <class T>
T* GameObject::As(Component* component) {
    // Nothing can derive from a final T, so comparing kinds is exact and spares the dynamic_cast.
    // Any other T may be a base class or interface, which only dynamic_cast can match.
    if constexpr (std::is_final_v<T>) {
        return component->kind_ == KindOf<T>() ? static_cast<T*>(component) : nullptr;
    } else {
        return dynamic_cast<T*>(component);
    }
}

template <class T>
T* GameObject::GetComponent() const {
    // The Transform is a member and not in components_, so the loop would never find it.
    if constexpr (std::is_same_v<T, Transform>) {
        return const_cast<Transform*>(&transform_);
    } else {
        for (const auto& component : components_) {
            // A component awaiting destruction is treated as gone, so a replacement added in the
            // meantime is found instead.
            if (component->destroyPending_) continue;
            if (T* found = As<T>(component.get())) return found;
        }
        return nullptr;
    }
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (component->destroyPending_) continue;
        if (T* match = As<T>(component.get())) found.push_back(match);
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    // An inactive object ends the search for its whole subtree, because nothing below it can be
    // active. Its siblings are still searched by the caller's loop.
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* own = GetComponent<T>()) return own;
    for (Transform* child : transform_.children()) {
        if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) {
            return found;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    if (!includeInactive && !activeInHierarchy_) return found;
    // Own matches come first, then each child's complete result is appended, which keeps the
    // depth-first order.
    found = GetComponents<T>();
    for (Transform* child : transform_.children()) {
        auto more = child->gameObject()->GetComponentsInChildren<T>(includeInactive);
        found.insert(found.end(), more.begin(), more.end());
    }
    return found;
}

template <class T>
T* GameObject::GetComponentInParent() const {
    // Starts at this object's own transform and ignores active state, so a component on an
    // inactive parent is found as well.
    for (const Transform* t = &transform_; t; t = t->parent()) {
        if (T* found = t->gameObject()->GetComponent<T>()) return found;
    }
    return nullptr;
}

// This and the two below forward to the owner, so they may be called only once Attach has set
// gameObject_.
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

// Copies the whole game object that owns original, not just the component, and returns the first T
// found on the copy. Null when no copy was made or it holds no T.
template <class T>
T* Object::Instantiate(const T& original) {
    static_assert(std::is_base_of_v<Component, T>);
    GameObject* copy = Instantiate(*original.gameObject());
    return copy ? copy->GetComponent<T>() : nullptr;
}

}  // namespace rd
