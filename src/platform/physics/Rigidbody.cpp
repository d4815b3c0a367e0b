// Rigidbody: motion by velocity and registration with the physics system.
#include "platform/physics/Rigidbody.hpp"

#include "platform/core/Transform.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/physics/PhysicsSystem.hpp"

namespace rd {

// system_ and slot_ keep their defaults, so the copy starts unregistered and joins through its own
// OnEnable.
Rigidbody::Rigidbody(const Rigidbody& other)
    : Behaviour(other),
      velocity_(other.velocity_),
      angularVelocity_(other.angularVelocity_),
      mass_(other.mass_),
      isKinematic_(other.isKinematic_) {}

void Rigidbody::Integrate(float dt) {
    if (isKinematic_) return;
    Transform* t = transform();
    if (velocity_ != Vector3::zero()) t->SetPosition(t->position() + velocity_ * dt);
    const float speed = angularVelocity_.magnitude();
    // Without a turn there is no axis, and the division by speed below would fail.
    if (speed > 1e-7f) {
        const Quaternion turn =
            Quaternion::AngleAxis(speed * dt * Mathf::Rad2Deg, angularVelocity_ / speed);
        // The turn stands on the left so that it acts about world axes. Normalizing each step
        // stops rounding errors from building up in the rotation.
        t->SetRotation((turn * t->rotation()).normalized());
    }
}

void Rigidbody::OnEnable() {
    if (PhysicsSystem* physics = PhysicsSystem::active()) physics->Register(*this);
}

void Rigidbody::OnDisable() {
    if (system_) system_->Unregister(*this);
}

}  // namespace rd
