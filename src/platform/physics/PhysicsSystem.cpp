// PhysicsSystem: registration, body motion, the contact pass and the routing of its events.
#include "platform/physics/PhysicsSystem.hpp"

#include <algorithm>
#include <memory>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd {

namespace {

// The first id fills the high 32 bits, so sorting keys orders pairs by first id, then second. Ids
// 2 and 5 give 2 * 2^32 + 5 = 8589934597. Callers pass the smaller id first, which gives a pair
// the same key whichever way round it was found.
std::uint64_t PairKey(std::uint32_t first, std::uint32_t second) {
    return (static_cast<std::uint64_t>(first) << 32) | second;
}

}  // namespace

PhysicsSystem::PhysicsSystem() {
    active_ = this;
}

PhysicsSystem::~PhysicsSystem() {
    // Colliders and bodies can outlive the system. With the pointer cleared, a later
    // Collider::OnDisable does nothing instead of calling into a destroyed object.
    for (Collider* c : colliders_)
        c->system_ = nullptr;
    for (Rigidbody* b : bodies_)
        b->system_ = nullptr;
    // A system constructed later has already replaced this one as active and must stay so.
    if (active_ == this) active_ = nullptr;
}

void PhysicsSystem::Register(Collider& collider) {
    if (collider.system_) return;
    collider.system_ = this;
    // A new id on each registration means a collider that leaves and rejoins while still touching
    // something forms a new key, so its contact begins again.
    collider.contactId_ = nextContactId_++;
    colliders_.Add(collider);
}

void PhysicsSystem::Unregister(Collider& collider) {
    if (collider.system_ != this) return;
    // Its pairs need no clean-up: its contact id is never used again, so the next pass simply
    // does not find them.
    colliders_.Remove(collider);
    collider.system_ = nullptr;
}

void PhysicsSystem::Register(Rigidbody& body) {
    if (body.system_) return;
    body.system_ = this;
    bodies_.Add(body);
}

void PhysicsSystem::Unregister(Rigidbody& body) {
    if (body.system_ != this) return;
    bodies_.Remove(body);
    body.system_ = nullptr;
}

void PhysicsSystem::FixedStep() {
    // Bodies move first so that the contact pass builds its boxes from this step's poses.
    MoveBodies(Time::fixedDeltaTime());
    RunContactPass();
}

void PhysicsSystem::MoveBodies(float dt) {
    for (Rigidbody* body : bodies_)
        body->Integrate(dt);
}

bool PhysicsSystem::IsOverlapping(const Collider& a, const Collider& b) const {
    if (a.system_ != this || b.system_ != this) return false;
    // The ids must be in the same smaller-first order that RunContactPass uses, or the key would
    // not match. The answer reflects the last pass, not the current poses.
    const auto ids = std::minmax(a.contactId_, b.contactId_);
    return std::binary_search(overlapping_.begin(), overlapping_.end(),
                              PairKey(ids.first, ids.second));
}

void PhysicsSystem::RunContactPass() {
    // Box i belongs to collider i, so the indices in a candidate pair serve both lists.
    boxes_.clear();
    for (const Collider* c : colliders_)
        boxes_.push_back(c->WorldBox());
    candidates_.clear();
    if (broadPhase_ == BroadPhase::SweepAndPrune) {
        sweep_.FindPairs(boxes_, candidates_);
    } else {
        FindPairsAllPairs(boxes_, candidates_);
    }

    found_.clear();
    for (const CandidatePair& pair : candidates_) {
        if (!Overlap(boxes_[pair.a], boxes_[pair.b])) continue;
        Collider* a = colliders_[pair.a];
        Collider* b = colliders_[pair.b];
        // Whatever order the broad phase gave the pair, the collider that joined first becomes a
        // and is notified first.
        if (a->contactId_ > b->contactId_) std::swap(a, b);
        found_.push_back({PairKey(a->contactId_, b->contactId_), a, b});
    }
    // The merge below and the binary search in IsOverlapping both need ascending keys, and the
    // events inherit this order.
    std::sort(found_.begin(), found_.end(),
              [](const Contact& x, const Contact& y) { return x.key < y.key; });

    // The pairs found now and not overlapping before are the ones that begin.
    entered_.clear();
    foundKeys_.clear();
    // Both lists are sorted, so one forward walk compares them. With 3 and 7 before and 3, 5 and 9
    // now, 3 is matched, 5 and 9 enter, and 7 is dropped.
    auto before = overlapping_.begin();
    for (const Contact& contact : found_) {
        while (before != overlapping_.end() && *before < contact.key)
            ++before;
        if (before == overlapping_.end() || *before != contact.key) entered_.push_back(contact);
        foundKeys_.push_back(contact.key);
    }
    // Swapped before any handler runs, so IsOverlapping called from a handler already answers for
    // this pass.
    overlapping_.swap(foundKeys_);

    // Handlers may deactivate, disable or re-flag colliders; each event checks again.
    for (const Contact& contact : entered_)
        Dispatch(*contact.a, *contact.b);
}

template <class Call>
void PhysicsSystem::Notify(Collider& self, Rigidbody* body, const Call& call) {
    GameObject* objects[2] = {self.gameObject(), body ? body->gameObject() : nullptr};
    // When the collider sits on its body's own object, the behaviours there must hear of the
    // contact once, not twice.
    if (objects[1] == objects[0]) objects[1] = nullptr;
    for (GameObject* object : objects) {
        if (!object) continue;
        // By index: a handler may add components to its object.
        const auto& components = object->components();
        for (std::size_t i = 0; i < components.size(); ++i) {
            auto* behaviour = dynamic_cast<Behaviour*>(components[i].get());
            // An earlier handler in this loop may have ended this behaviour's life, so it is
            // checked just before the call.
            if (behaviour && behaviour->alive()) call(*behaviour);
        }
    }
}

void PhysicsSystem::Dispatch(Collider& a, Collider& b) {
    // Evaluated afresh at each use, because side a's handlers may take either collider out of the
    // system; side b is then not told.
    auto bothTakePart = [&] { return a.system_ == this && b.system_ == this; };
    if (!bothTakePart()) return;
    Rigidbody* bodyA = a.attachedRigidbody();
    Rigidbody* bodyB = b.attachedRigidbody();
    if (!bodyA && !bodyB) return;  // scenery touching scenery
    if (a.isTrigger() || b.isTrigger()) {
        Notify(a, bodyA, [&](Behaviour& x) { x.OnTriggerEnter(b); });
        if (bothTakePart()) Notify(b, bodyB, [&](Behaviour& x) { x.OnTriggerEnter(a); });
    } else {
        // Each side receives a description of the other, so the one handed to a carries b and b's
        // body.
        const Collision toA(b, bodyB);
        Notify(a, bodyA, [&](Behaviour& x) { x.OnCollisionEnter(toA); });
        const Collision toB(a, bodyA);
        if (bothTakePart()) Notify(b, bodyB, [&](Behaviour& x) { x.OnCollisionEnter(toB); });
    }
}

PhysicsSystem* InstallPhysics(Engine& engine) {
    return engine.AddSystem(std::make_unique<PhysicsSystem>());
}

}  // namespace rd
