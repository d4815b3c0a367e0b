// Collider: the base of the shapes that take part in contacts; BoxCollider is the one the game
// uses.
#pragma once

#include <cstdint>

#include "platform/core/Component.hpp"
#include "platform/physics/OrientedBox.hpp"

namespace rd {

class PhysicsSystem;
class Rigidbody;

// Takes part in the contact pass while it is enabled and its object is active (it registers
// with the physics system in OnEnable and leaves in OnDisable, so destroyed and deactivated
// colliders drop out with their contacts). A trigger reports OnTriggerEnter instead of
// OnCollisionEnter; switching the flag during an overlap starts no new contact.
class Collider : public Behaviour {
  public:
    bool isTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger) { isTrigger_ = trigger; }

    // The body that moves this collider: on its own object or the nearest parent. Null for
    // scenery.
    Rigidbody* attachedRigidbody() const;

    // The shape in world space, from the transform as it stands now.
    virtual OrientedBox WorldBox() const = 0;

    void OnEnable() final;
    void OnDisable() final;

  protected:
    Collider() = default;
    // A copy starts unregistered: it joins the pass when its own object is enabled.
    Collider(const Collider& other) : Behaviour(other), isTrigger_(other.isTrigger_) {}

  private:
    friend class PhysicsSystem;

    bool isTrigger_ = false;
    PhysicsSystem* system_ = nullptr;  // set while registered
    std::uint32_t slot_ = 0;           // index in the system's collider list
    std::uint32_t contactId_ = 0;      // fresh per registration: names this collider in pairs
};

}  // namespace rd
