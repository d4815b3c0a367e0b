// PhysicsSystem: moves bodies by their velocities and reports contacts that begin, each fixed step.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/core/EngineSystem.hpp"
#include "platform/core/SlotList.hpp"
#include "platform/physics/BroadPhase.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd {

class Behaviour;
class Engine;

// Created by InstallPhysics and owned by the engine. After each FixedUpdate pass it moves the
// bodies that are not kinematic, then runs the contact pass: a pair of colliders that starts
// to overlap, with a body on at least one side, raises one OnTriggerEnter (either is a
// trigger) or OnCollisionEnter (both solid) on the behaviours of each collider's object and of
// the object of its body. A pair stays "overlapping" until a pass finds it apart, or until
// either collider leaves the pass (disabled, deactivated, destroyed); only then can it enter
// again. Events go out in the order the colliders joined, so runs repeat exactly.
class PhysicsSystem final : public EngineSystem {
  public:
    PhysicsSystem();
    ~PhysicsSystem() override;
    PhysicsSystem(const PhysicsSystem&) = delete;
    PhysicsSystem& operator=(const PhysicsSystem&) = delete;

    // The system new colliders and bodies join; null when none is installed.
    static PhysicsSystem* active() { return active_; }

    void FixedStep() override;
    void MoveBodies(float dt);
    void RunContactPass();

    void SetBroadPhase(BroadPhase broadPhase) { broadPhase_ = broadPhase; }
    BroadPhase broadPhase() const { return broadPhase_; }
    std::size_t colliderCount() const { return colliders_.size(); }
    std::size_t bodyCount() const { return bodies_.size(); }
    std::size_t overlapCount() const { return overlapping_.size(); }
    bool IsOverlapping(const Collider& a, const Collider& b) const;

  private:
    friend class Collider;
    friend class Rigidbody;

    struct Contact {
        std::uint64_t key;
        Collider* a;  // the one that joined first
        Collider* b;
    };

    void Register(Collider& collider);
    void Unregister(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Dispatch(Collider& a, Collider& b);
    template <class Call>
    static void Notify(Collider& self, Rigidbody* body, const Call& call);

    static inline PhysicsSystem* active_ = nullptr;

    SlotList<Collider, &Collider::slot_> colliders_;
    SlotList<Rigidbody, &Rigidbody::slot_> bodies_;
    BroadPhase broadPhase_ = BroadPhase::SweepAndPrune;  // the faster from 30 boxes up
    SweepAndPrune sweep_;
    std::uint32_t nextContactId_ = 1;
    std::vector<std::uint64_t> overlapping_;  // sorted pair keys from the last pass
    // Scratch space kept between passes so a pass allocates nothing once warmed up.
    std::vector<OrientedBox> boxes_;
    std::vector<CandidatePair> candidates_;
    std::vector<Contact> found_;
    std::vector<std::uint64_t> foundKeys_;
    std::vector<Contact> entered_;
};

// Adds the physics system to the engine; install it before the scene's objects are built.
PhysicsSystem* InstallPhysics(Engine& engine);

}  // namespace rd
