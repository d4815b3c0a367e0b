// GameObject: creation, lookup by name and tag, activity, and attaching components.
#include "platform/core/GameObject.hpp"

#include "platform/core/Engine.hpp"

namespace rd {

namespace {

// Finds objects by scanning the engine's list in its order, keeps the active flags of a subtree in
// step, and hands components over to their object. Lookups pass over inactive objects and return
// the first match, or null. SetActive works out whether the effective state changes and only then
// tells the engine, while Attach fills in a component's links before the engine hears of it. All
// of it needs a current Engine, except where no lookup or notice is made.
GameObject* FindRoot(std::string_view name) {
    for (const auto& object : Engine::current().objects()) {
        if (!object->transform()->parent() && object->activeInHierarchy() && object->alive() &&
            object->name() == name) {
            return object.get();
        }
    }
    return nullptr;
}

}  // namespace

GameObject::GameObject(std::string name) : name_(std::move(name)) {
    // The transform is a member of this object and the object cannot be copied, so this back
    // pointer stays valid for its whole life.
    transform_.gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent) {
    return Engine::current().CreateObject(std::move(name), parent);
}

// "/Menu/setScr" loses its leading slash, then splits into the root "Menu" and the path "setScr",
// which the root's transform resolves. Only the first matching root is tried. A name without a
// slash is compared with objects at any depth.
GameObject* GameObject::Find(std::string_view nameOrPath) {
    if (nameOrPath.starts_with('/')) nameOrPath.remove_prefix(1);
    const std::size_t slash = nameOrPath.find('/');
    if (slash != std::string_view::npos) {
        GameObject* root = FindRoot(nameOrPath.substr(0, slash));
        Transform* found = root ? root->transform()->Find(nameOrPath.substr(slash + 1)) : nullptr;
        return found && found->gameObject()->activeInHierarchy() ? found->gameObject() : nullptr;
    }
    for (const auto& object : Engine::current().objects()) {
        if (object->activeInHierarchy_ && !object->destroyPending_ && object->name_ == nameOrPath) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* GameObject::FindWithTag(std::string_view tag) {
    for (const auto& object : Engine::current().objects()) {
        if (object->activeInHierarchy_ && !object->destroyPending_ && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(std::string_view tag) {
    std::vector<GameObject*> found;
    for (const auto& object : Engine::current().objects()) {
        if (object->activeInHierarchy_ && !object->destroyPending_ && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    const bool was = activeInHierarchy_;
    activeSelf_ = active;
    const Transform* parent = transform_.parent();
    const bool now = active && (!parent || parent->gameObject()->activeInHierarchy_);
    // Under an inactive parent only activeSelf_ changes; the object takes effect later, when the
    // parent is activated and refreshes its subtree.
    if (was == now) return;
    // The flags are refreshed first, so OnActivated finds the subtree already marked active.
    // OnDeactivated is called with the old flags still in place.
    if (now) {
        RefreshActiveInHierarchy();
        Engine::current().OnActivated(*this);
    } else {
        Engine::current().OnDeactivated(*this);
    }
}

void GameObject::RefreshActiveInHierarchy() {
    const Transform* parent = transform_.parent();
    // Must be set before the loop, since each child reads its parent's flag. A child with
    // activeSelf_ false stays inactive, and so does everything below it.
    activeInHierarchy_ = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
    for (Transform* child : transform_.children())
        child->gameObject()->RefreshActiveInHierarchy();
}

Component* GameObject::Attach(std::unique_ptr<Component> component, Component::Cloner cloner,
                              std::uint32_t hooks, ComponentKind kind) {
    // Taken before the move below, which leaves the unique_ptr empty.
    Component* raw = component.get();
    raw->gameObject_ = this;
    raw->cloner_ = cloner;
    raw->kind_ = kind;
    components_.push_back(std::move(component));
    if (auto* behaviour = dynamic_cast<Behaviour*>(raw)) {
        // Owner, kind and hooks are all set before the engine is told, so it never sees a
        // half-attached behaviour. Components that are not Behaviours are stored without notice.
        behaviour->hooks_ = hooks;
        Engine::current().OnBehaviourAttached(*behaviour);
    }
    return raw;
}

}  // namespace rd
