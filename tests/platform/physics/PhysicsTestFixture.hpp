// PhysicsTestFixture: an engine with physics, one fixed step per frame, and a contact recorder.
#pragma once

#include <string>
#include <vector>

#include "platform/core/EngineFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd::test {

// Writes "label.Trigger(other)" and "label.Collision(other/body)" into a journal.
class ContactRecorder : public Behaviour {
  public:
    ContactRecorder(std::string label, std::vector<std::string>* journal)
        : label(std::move(label)), journal(journal) {}

    std::string label;
    std::vector<std::string>* journal;
    std::function<void(const Collision&)> onCollision;  // optional extra work

    void OnTriggerEnter(Collider& other) override {
        journal->push_back(label + ".Trigger(" + other.gameObject()->name() + ")");
    }
    void OnCollisionEnter(const Collision& c) override {
        const std::string body = c.rigidbody() ? c.rigidbody()->gameObject()->name() : "-";
        journal->push_back(label + ".Collision(" + c.gameObject()->name() + "/" + body + ")");
        if (onCollision) onCollision(c);
    }
};

class PhysicsTest : public EngineFixture {
  protected:
    PhysicsTest() {
        physics = InstallPhysics(*engine);
        Time::SetFixedDeltaTime(static_cast<float>(kFrame));  // one contact pass per frame
    }

    // A box of size 2 × 2 × 5 (the vehicle's) at position, with a recorder.
    GameObject* Car(const std::string& name, Vector3 position, bool body = true) {
        GameObject* car = GameObject::Create(name);
        car->transform()->SetPosition(position);
        car->AddComponent<BoxCollider>(Vector3{0, 1, 0}, Vector3{2, 2, 5});
        if (body) car->AddComponent<Rigidbody>()->SetIsKinematic(true);
        car->AddComponent<ContactRecorder>(name, &journal);
        return car;
    }

    PhysicsSystem* physics = nullptr;
};

}  // namespace rd::test
