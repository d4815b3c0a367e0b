// Rigidbody: a physics body: it carries its colliders' contacts and moves by its velocities.
#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {

class PhysicsSystem;

// A body that is not kinematic moves by its velocities each fixed step; the game sets and
// clears them. Contacts are reported, not resolved: nothing here pushes bodies apart or pulls
// them down, because every vehicle of the game is placed by its own code. A collider counts as
// the body's when it sits on the body's object or below it. The body moves while it is enabled
// and its object is active.
class Rigidbody final : public Behaviour {
  public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody& other);

    Vector3 velocity() const { return velocity_; }  // world units per second
    void SetVelocity(const Vector3& velocity) { velocity_ = velocity; }
    // Radians per second about each world axis.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& velocity) { angularVelocity_ = velocity; }
    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic) { isKinematic_ = kinematic; }
    float mass() const { return mass_; }
    void SetMass(float mass) { mass_ = mass > 0 ? mass : mass_; }

    // One step of motion by the velocities (nothing for a kinematic body).
    void Integrate(float dt);

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;

    Vector3 velocity_;
    Vector3 angularVelocity_;
    float mass_ = 1;
    bool isKinematic_ = false;
    PhysicsSystem* system_ = nullptr;  // set while registered
    std::uint32_t slot_ = 0;
};

}  // namespace rd
