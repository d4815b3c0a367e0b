// Collision: what a solid contact tells each side about the other.
#pragma once

namespace rd {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Built by the physics system for one OnCollisionEnter call; valid only during that call.
class Collision {
  public:
    Collision(Collider& other, Rigidbody* otherBody) : collider_(&other), rigidbody_(otherBody) {}

    Collider* collider() const { return collider_; }
    // The object of the other collider (which may be a child model of the other vehicle).
    GameObject* gameObject() const;
    // The other body, null when the other side is scenery.
    Rigidbody* rigidbody() const { return rigidbody_; }
    // The other body's transform, or the other collider's when it has no body.
    Transform* transform() const;

  private:
    Collider* collider_;
    Rigidbody* rigidbody_;
};

}  // namespace rd
