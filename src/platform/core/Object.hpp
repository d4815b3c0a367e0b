// Object: the base of everything that lives in a scene, and the life token behind Ref<T>.
#pragma once

#include <memory>

namespace rd {

class GameObject;
class Component;
class Transform;
struct Vector3;
struct Quaternion;

// Shared between an object and every Ref to it; cleared when the object is destroyed.
struct LifeToken {
    bool alive = true;
};

class Object {
  public:
    virtual ~Object();

    // Marks an object (and, for a game object, its whole subtree) or a component for
    // destruction at the end of the frame. Null and already destroyed objects are ignored.
    static void Destroy(Object* object);
    // Keeps a root object and its subtree alive across scene loads.
    static void DontDestroyOnLoad(GameObject* object);
    // Deep copies of a subtree with its components; the copy's Awake runs at once when active.
    static GameObject* Instantiate(const GameObject& original);
    static GameObject* Instantiate(const GameObject& original, Transform* parent,
                                   bool worldPositionStays = false);
    static GameObject* Instantiate(const GameObject& original, const Vector3& position,
                                   const Quaternion& rotation, Transform* parent = nullptr);

    // Typed convenience: Instantiate(prefab)->GetComponent<T>() for a component template.
    template <class T>
    static T* Instantiate(const T& original);

    // True until the destruction has taken effect at the end of a frame.
    bool alive() const { return !destroyed_; }

    std::shared_ptr<const LifeToken> lifeToken() const;

  protected:
    Object() = default;
    // A copy is a new object: it shares no life token with its original.
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }

    void MarkDestroyed();

  private:
    mutable std::shared_ptr<LifeToken> life_;  // made when the first Ref asks for it
    bool destroyed_ = false;
};

}  // namespace rd
