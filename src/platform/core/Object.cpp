// Object: destruction, keeping across loads, copies, and the life token checked handles use.
#include "platform/core/Object.hpp"

#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"

namespace rd {

// Ends an object's life and passes destruction, keeping and copying on to the current Engine.
// MarkDestroyed sets the flag behind alive() and clears the shared token, so handles holding that
// token see the object as gone. Destroy picks its request by dynamic type, while the Instantiate
// overloads copy through CloneObject and may then set the pose.
Object::~Object() {
    MarkDestroyed();
}

std::shared_ptr<const LifeToken> Object::lifeToken() const {
    // A token first asked for after MarkDestroyed starts out dead, so a late handle does not take
    // the object for a live one.
    if (!life_) life_ = std::make_shared<LifeToken>(LifeToken{!destroyed_});
    return life_;
}

void Object::MarkDestroyed() {
    destroyed_ = true;
    if (life_) life_->alive = false;
}

void Object::Destroy(Object* object) {
    if (!object || !object->alive() || !Engine::exists()) return;
    if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        // Only a request is made here; alive() stays true until MarkDestroyed runs.
        Engine::current().RequestDestroy(*gameObject);
    } else if (dynamic_cast<Transform*>(object)) {
        Debug::LogWarning("A Transform cannot be destroyed; destroy its game object instead");
    } else if (auto* component = dynamic_cast<Component*>(object)) {
        Engine::current().RequestDestroy(*component);
    }
}

void Object::DontDestroyOnLoad(GameObject* object) {
    if (object && object->alive()) Engine::current().Keep(*object);
}

GameObject* Object::Instantiate(const GameObject& original) {
    return Engine::current().CloneObject(original, nullptr);
}

GameObject* Object::Instantiate(const GameObject& original, Transform* parent,
                                bool worldPositionStays) {
    GameObject* copy = Engine::current().CloneObject(original, parent);
    if (copy && worldPositionStays) {
        // Read from the original, so the copy takes its position and rotation even under a
        // different parent.
        copy->transform()->SetPosition(original.transform()->position());
        copy->transform()->SetRotation(original.transform()->rotation());
    }
    return copy;
}

GameObject* Object::Instantiate(const GameObject& original, const Vector3& position,
                                const Quaternion& rotation, Transform* parent) {
    GameObject* copy = Engine::current().CloneObject(original, parent);
    if (copy) {
        copy->transform()->SetPosition(position);
        copy->transform()->SetRotation(rotation);
    }
    return copy;
}

}  // namespace rd
