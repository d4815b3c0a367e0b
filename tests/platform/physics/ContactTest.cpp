// Tests of the contact pass: enter once per overlap, trigger or collision routing, who takes part.
#include <gtest/gtest.h>

#include "ParamNames.hpp"
#include "PhysicsTestFixture.hpp"
#include "platform/core/Random.hpp"

namespace rd {
// Printed by name where the broad phases are the parameter.
void PrintTo(BroadPhase phase, std::ostream* os) {
    *os << (phase == BroadPhase::AllPairs ? "AllPairs" : "SweepAndPrune");
}
}  // namespace rd

namespace rd::test {
namespace {

// Both boxes are 5 long and centred on the same x, so they overlap while their centres are less
// than 5 apart in z. The stops at -5.5, -5 and -4.5 therefore mean a gap, a touch and an overlap
// of 0.5.
TEST_F(PhysicsTest, EnterFiresOncePerOverlapStart) {
    GameObject* player = nullptr;
    LoadScene([&] {
        player = Car("Player", {0, 0, -10});
        Car("Van", {0, 0, 0}, false);
    });
    // Take returns the journal and empties it, so each later check sees only what happened since
    // the previous one.
    Take();
    // Drive through the van at 0.5 per frame, then back out and in again.
    auto driveTo = [&](float z) {
        // MoveTowards never passes its goal, so the loop ends whichever direction the player
        // drives. Each step is followed by a frame, so the contact pass sees every position on the
        // way and cannot skip the van.
        while (Mathf::Abs(player->transform()->position().z - z) > 1e-3f) {
            const float at = player->transform()->position().z;
            player->transform()->SetPosition({0, 0, Mathf::MoveTowards(at, z, 0.5f)});
            Frame();
        }
    };
    driveTo(-5.5f);
    EXPECT_EQ(Take(), Lines{}) << "still 0.5 apart";
    driveTo(-5.0f);
    EXPECT_EQ(Take(), Lines{}) << "nose touching tail is no contact";
    driveTo(-4.5f);
    // The part after the slash is the other side's rigidbody. The van was made without one, so the
    // player's line shows a dash.
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Van/-)", "Van.Collision(Player/Player)"}));
    driveTo(3);
    EXPECT_EQ(Take(), Lines{}) << "one event for the whole overlap";
    // Backing out from 3 to -7 crosses the van again but still belongs to the first overlap, which
    // ends at -5. Only the drive to -1 starts a new one, so the two moves together leave one pair
    // of lines.
    driveTo(-7);
    driveTo(-1);
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Van/-)", "Van.Collision(Player/Player)"}));
}

TEST_F(PhysicsTest, TriggerOrCollisionByTheFlagsAndOnlyWithABody) {
    // One trigger flag on either side turns the event into a trigger for both, and at least one
    // side needs a body or nothing is raised. The kind of event is the same for both sides, but
    // each line names the opposite object.
    struct Case {
        bool triggerA, triggerB, bodyA, bodyB;
        Lines expected;
    } cases[] = {
        {false, false, true, false, {"A.Collision(B/-)", "B.Collision(A/A)"}},
        {false, false, false, true, {"A.Collision(B/B)", "B.Collision(A/-)"}},
        {false, false, true, true, {"A.Collision(B/B)", "B.Collision(A/A)"}},
        {true, false, true, false, {"A.Trigger(B)", "B.Trigger(A)"}},
        {false, true, true, true, {"A.Trigger(B)", "B.Trigger(A)"}},
        {true, true, false, true, {"A.Trigger(B)", "B.Trigger(A)"}},
        {false, false, false, false, {}},
        {true, false, false, false, {}},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The number ties a failed expectation to its row in the table.
        const std::string scene = "Case" + std::to_string(n++);
        LoadScene(
            [&] {
                Car("A", {0, 0, 0}, c.bodyA)->GetComponent<BoxCollider>()->SetIsTrigger(c.triggerA);
                // The offset (1, 0, 2) leaves an overlap of 1 in x and 3 in z, so every row has a
                // real overlap and only the flags and bodies decide the outcome.
                Car("B", {1, 0, 2}, c.bodyB)->GetComponent<BoxCollider>()->SetIsTrigger(c.triggerB);
            },
            scene);
        // Loading a scene can already raise enter events, so this extra frame also shows that they
        // are not raised twice.
        Frame();
        EXPECT_EQ(Take(), c.expected) << scene;
    }
}

// The game's vehicle: the body and the behaviour on the parent, the collider on the copied
// model added before the model is attached under it.
TEST_F(PhysicsTest, ColliderOnAChildReportsToTheParentsBehaviour) {
    GameObject* opp = nullptr;
    LoadScene([&] {
        GameObject* vehicle = GameObject::Create("Player");
        vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
        vehicle->AddComponent<ContactRecorder>("Vehicle", &journal);
        GameObject* model = GameObject::Create("Model");
        model->AddComponent<BoxCollider>(Vector3{0, 1, 0}, Vector3{2, 2, 5});
        model->AddComponent<ContactRecorder>("Model", &journal);
        model->transform()->SetParent(vehicle->transform(), false);
        // At z = 20 the other car is clear of the vehicle, so no contact happens before the
        // handler below is installed.
        opp = Car("Traffic", {0, 0, 20});
        opp->SetTag("Opp");
    });
    // A starting value for the handler to overwrite. Its body is null, so the rigidbody check at
    // the end passes only if the handler has run.
    Collision seen(*opp->GetComponent<BoxCollider>(), nullptr);
    auto* parentRecorder = GameObject::Find("Player")->GetComponent<ContactRecorder>();
    parentRecorder->onCollision = [&](const Collision& c) { seen = c; };
    Take();
    // The model's box reaches 2.5 forward and this one 2.5 back from z = 3, an overlap of 2 in z
    // and 1.5 in x.
    opp->transform()->SetPosition({0.5f, 0, 3});
    Frame();
    // The contact goes to the object with the collider and also to the parent that carries the
    // body. Traffic hears of it once: the object it is given is the model, while the body is the
    // player's.
    EXPECT_EQ(Take(),
              (Lines{"Model.Collision(Traffic/Traffic)", "Vehicle.Collision(Traffic/Traffic)",
                     "Traffic.Collision(Model/Player)"}));
    EXPECT_TRUE(seen.gameObject()->CompareTag("Opp"));
    EXPECT_EQ(seen.rigidbody(), opp->GetComponent<Rigidbody>());
    EXPECT_EQ(seen.collider(), opp->GetComponent<BoxCollider>());
}

// Three ways to be left out: under an inactive parent, inactive itself, and with the collider
// disabled. Each of these boxes lies inside the player's box, so any that took part would show up
// in the journal.
TEST_F(PhysicsTest, InactiveObjectsAndDisabledCollidersTakeNoPart) {
    GameObject* templates = nullptr;
    GameObject* parked = nullptr;
    GameObject* ghost = nullptr;
    LoadScene([&] {
        Car("Player", {0, 0, 0});
        templates = GameObject::Create("Templates");
        templates->SetActive(false);
        Car("Template", {0, 0, 1})->transform()->SetParent(templates->transform());
        parked = Car("Parked", {0, 0, -1});
        parked->SetActive(false);
        ghost = Car("Ghost", {1, 0, 0});
        ghost->GetComponent<BoxCollider>()->SetEnabled(false);
    });
    Frame(3);
    EXPECT_EQ(Take(), Lines{});
    // Only the player counts, so the others are kept out of the pass itself and are not merely
    // silent.
    EXPECT_EQ(physics->colliderCount(), 1u);

    // Nothing moves here. Joining the pass while already overlapping counts as the start of an
    // overlap.
    parked->SetActive(true);
    Frame();
    EXPECT_EQ(Take(),
              (Lines{"Player.Collision(Parked/Parked)", "Parked.Collision(Player/Player)"}));
    // The ghost lies 1 to the side and overlaps both the player and the parked car, which makes
    // two pairs with two lines each. The pair reported before stays quiet.
    ghost->GetComponent<BoxCollider>()->SetEnabled(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Ghost/Ghost)", "Ghost.Collision(Player/Player)",
                             "Parked.Collision(Ghost/Ghost)", "Ghost.Collision(Parked/Parked)"}));
}

TEST_F(PhysicsTest, LeavingThePassEndsTheOverlapSoItCanEnterAgain) {
    GameObject* van = nullptr;
    LoadScene([&] {
        Car("Player", {0, 0, 0});
        van = Car("Van", {0, 0, 2}, false);
    });
    // Both lines come from loading the scene, as no frame has been run by the test yet.
    EXPECT_EQ(Take().size(), 2u);
    EXPECT_EQ(physics->overlapCount(), 1u);
    // Leaving the pass must forget the pair. If it stayed recorded, the van's return would look
    // like the same overlap and raise no enter.
    van->SetActive(false);
    Frame();
    EXPECT_EQ(physics->overlapCount(), 0u);
    van->SetActive(true);
    Frame();
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Van/-)", "Van.Collision(Player/Player)"}));
    // Destroying the van in the middle of an overlap must remove its collider and its pair,
    // leaving only the player's collider and no further lines.
    Object::Destroy(van);
    Frame(2);
    EXPECT_EQ(physics->colliderCount(), 1u);
    EXPECT_EQ(physics->overlapCount(), 0u);
    EXPECT_EQ(Take(), Lines{});
}

// The ghost window after a crash: the model's collider turns into a trigger while it overlaps.
TEST_F(PhysicsTest, SwitchingToTriggerDuringAnOverlapRaisesNoSecondEnter) {
    GameObject* player = nullptr;
    LoadScene([&] {
        player = Car("Player", {0, 0, 0});
        Car("Van", {0, 0, 2});
    });
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Van/Van)", "Van.Collision(Player/Player)"}));
    auto* collider = player->GetComponent<BoxCollider>();
    // The flag is on for frames 0-4 and 10-14 and off for the rest, so it changes four times
    // during a single overlap. The pair has to be remembered by its colliders, not by the kind of
    // event.
    for (int frame = 0; frame < 20; ++frame) {
        collider->SetIsTrigger(frame % 10 < 5);
        Frame();
    }
    EXPECT_EQ(Take(), Lines{});
    EXPECT_TRUE(
        physics->IsOverlapping(*collider, *GameObject::Find("Van")->GetComponent<Collider>()));
}

TEST_F(PhysicsTest, AHandlerMayDeactivateTheOtherSide) {
    GameObject* van = nullptr;
    LoadScene([&] {
        // The recorder writes its line before it calls this handler, so the player's event is in
        // the journal by the time the van is switched off.
        Car("Player", {0, 0, 20})->GetComponent<ContactRecorder>()->onCollision =
            [](const Collision& c) { c.gameObject()->SetActive(false); };
        van = Car("Van", {0, 0, 0});
    });
    Take();
    van->transform()->SetPosition({0, 0, 18});
    // The second frame checks that the van's skipped event is not delivered late.
    Frame(2);
    EXPECT_EQ(Take(), Lines{"Player.Collision(Van/Van)"}) << "the van left before its turn";
    EXPECT_FALSE(van->activeInHierarchy());
}

TEST_F(PhysicsTest, CopiesOfACarCollideOnTheirOwn) {
    GameObject* prefab = nullptr;
    LoadScene([&] {
        Car("Player", {0, 0, 0});
        // Parked 100 away, so that only the copy can touch the player.
        prefab = Car("Van", {0, 0, 100}, false);
    });
    Take();
    Object::Instantiate(*prefab, Vector3{0, 0, 1}, Quaternion::identity());
    Frame();
    // The copy keeps the recorder's label "Van", while the object itself is renamed to
    // "Van(Clone)"; that is why the two lines name it differently.
    EXPECT_EQ(Take(), (Lines{"Player.Collision(Van(Clone)/-)", "Van.Collision(Player/Player)"}));
    EXPECT_EQ(physics->colliderCount(), 3u);
}

TEST_F(PhysicsTest, BodiesMoveByTheirVelocitiesUnlessKinematic) {
    Rigidbody* moving = nullptr;
    Rigidbody* kinematic = nullptr;
    LoadScene([&] {
        moving = GameObject::Create("Moving")->AddComponent<Rigidbody>();
        kinematic = GameObject::Create("Kinematic")->AddComponent<Rigidbody>();
        kinematic->SetIsKinematic(true);
    });
    moving->SetVelocity({0, 0, 6});
    moving->SetAngularVelocity({0, Mathf::PI, 0});  // half a turn per second
    kinematic->SetVelocity({0, 0, 6});
    // 30 frames make half a second: 6 * 0.5 = 3 along z, and half a turn per second gives 90
    // degrees. The kinematic body has the same velocity and must not move at all.
    Frame(30);
    EXPECT_NEAR(moving->transform()->position().z, 3, 1e-4f);
    EXPECT_NEAR(moving->transform()->eulerAngles().y, 90, 1e-2f);
    EXPECT_EQ(kinematic->transform()->position(), Vector3::zero());
    moving->SetVelocity(Vector3::zero());
    moving->SetAngularVelocity(Vector3::zero());
    Frame(5);
    EXPECT_NEAR(moving->transform()->position().z, 3, 1e-4f) << "cleared velocities stop it";
}

// Runs the same physics fixture once for each broad phase, passed in as the test parameter.
class BroadPhases : public PhysicsTest, public ::testing::WithParamInterface<BroadPhase> {};

// Whatever the broad phase, the overlapping pairs are exactly those the box test finds.
TEST_P(BroadPhases, FindEveryOverlapOfABusyRoad) {
    physics->SetBroadPhase(GetParam());
    std::vector<BoxCollider*> boxes;
    LoadScene([&] {
        // The fixed seed gives both broad phases the same road and makes a failure repeatable.
        Random::InitState(5);
        for (int i = 0; i < 80; ++i) {
            // Braced values are evaluated from left to right, so the random draws for x and z
            // always come in the same order.
            GameObject* car = Car("Car" + std::to_string(i),
                                  {Random::Range(-6.0f, 6.0f), 0, Random::Range(0.0f, 200.0f)});
            car->transform()->SetEulerAngles({0, Random::Range(0.0f, 360.0f), 0});
            boxes.push_back(car->GetComponent<BoxCollider>());
        }
    });
    for (int step = 0; step < 3; ++step) {
        // Moving the boxes makes pairs start and end between passes, so a stale pair or an
        // outdated sort order would show up below.
        for (BoxCollider* box : boxes)  // everyone moves a little between passes
            box->transform()->Translate({0, 0, Random::Range(-2.0f, 2.0f)}, Space::World);
        Frame();
        std::size_t expected = 0;
        // The reference answer tests each of the 80 * 79 / 2 = 3160 pairs once, with no broad
        // phase in between.
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const bool overlap = Overlap(boxes[i]->WorldBox(), boxes[j]->WorldBox());
                expected += overlap;
                EXPECT_EQ(physics->IsOverlapping(*boxes[i], *boxes[j]), overlap) << i << "," << j;
            }
        }
        // The loop has checked each pair by itself; the total also rules out pairs that are
        // counted twice or left over.
        EXPECT_EQ(physics->overlapCount(), expected);
        EXPECT_GT(expected, 5u) << "the road must be busy enough to mean something";
    }
}

INSTANTIATE_TEST_SUITE_P(Each, BroadPhases,
                         ::testing::Values(BroadPhase::AllPairs, BroadPhase::SweepAndPrune),
                         rd::test::PrintedName{});

}  // namespace
}  // namespace rd::test
