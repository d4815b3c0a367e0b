// Collision: the other side's object and transform.
#include "platform/physics/Collision.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd {

GameObject* Collision::gameObject() const {
    return collider_->gameObject();
}

Transform* Collision::transform() const {
    return rigidbody_ ? rigidbody_->transform() : collider_->transform();
}

}  // namespace rd
