// Collider: registration with the physics system and the lookup of the attached body.
#include "platform/physics/Collider.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd {

Rigidbody* Collider::attachedRigidbody() const {
    return GetComponentInParent<Rigidbody>();
}

void Collider::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::active()) physics->Register(*this);
}

void Collider::OnDisable() {
    if (system_) system_->Unregister(*this);
}

}  // namespace rd
