// OppObj: lane changes with their jump, glide and indicators, the advance rule, the contact
// rule between vehicles, oncoming vehicles, and the templates' layout.
#include "OpponentFixture.hpp"
#include "gameplay/LevelParameters.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace rd::test {
namespace {

using Vehicles = OpponentFixture;

TEST_F(Vehicles, ALaneChangeOf3Point9AtRating4JumpsByTwoTenthsThenGlides93Frames) {
    LoadLevel(0);
    GameShop::IS().CurSpeed[0] = 4;
    StandPlayerAt(300);
    ClearRoad();
    OppObj& car = Put(24, kLanes[2], 20);
    car.GiveSide(3.9f);
    EXPECT_EQ(car.takeside, kLanes[2] + 3.9f);
    EXPECT_FLOAT_EQ(At(24).x, kLanes[2] + 0.2f);
    Transform* lights = car.transform()->GetChild(0);
    int frames = 0;
    while (car.gliding() && frames < 200) {
        const float x = At(24).x;
        Frame();
        ++frames;
        if (car.gliding()) {
            EXPECT_FLOAT_EQ(At(24).x, x + 0.04f) << frames;
        }
        // This vehicle's first glide: frame n is blink count n.
        const bool lit = car.gliding() && frames % 10 < 5;
        EXPECT_FALSE(lights->GetChild(0)->gameObject()->activeSelf()) << frames;
        EXPECT_EQ(lights->GetChild(1)->gameObject()->activeSelf(), lit) << frames;
    }
    EXPECT_EQ(frames, 93);
    EXPECT_EQ(At(24).x, car.takeside) << "ends exactly on the target";
}

TEST_F(Vehicles, ARequestDuringAGlideIsIgnoredEitherWay) {
    LoadLevel(0);
    StandPlayerAt(300);
    ClearRoad();
    OppObj& car = Put(24, kLanes[1], 20);
    car.GiveSide(-3.9f);
    Frame(3);
    const float x = At(24).x;
    car.GiveSide(3.9f);
    car.GiveSide(-3.9f);
    EXPECT_EQ(car.takeside, kLanes[1] - 3.9f);
    EXPECT_EQ(At(24).x, x) << "no second jump";
    GlideFrames(24);
    EXPECT_EQ(At(24).x, kLanes[1] - 3.9f);
    Transform* lights = car.transform()->GetChild(0);
    EXPECT_FALSE(lights->GetChild(0)->gameObject()->activeSelf()) << "off on arrival";
    car.GiveSide(3.9f);
    EXPECT_NE(car.takeside, At(24).x) << "idle again: a new request starts a glide";
}

TEST_F(Vehicles, TouchingVehiclesOfALaneEndWithTheRearOneFiveHundredthsSlower) {
    LoadLevel(0);
    StandPlayerAt(300);
    ClearRoad();
    OppObj& front = Put(24, kLanes[3], 40, 0.4f);
    OppObj& rear = Put(23, kLanes[3], 40 - Size(24).z / 2 - Size(23).z / 2 - 3, 0.6f);
    for (int i = 0; i < 600 && rear.spd == 0.6f; ++i)
        Frame();
    ASSERT_NE(rear.spd, 0.6f) << "they met";
    // Each side runs the rule once: the rear takes 0.4 less 0.05, the front then takes that,
    // and the rear drops 0.05 again.
    EXPECT_NEAR(front.spd, 0.35f, 1e-6);
    EXPECT_NEAR(rear.spd, 0.30f, 1e-6);
    Frame(60);
    EXPECT_NEAR(front.spd - rear.spd, 0.05f, 1e-6) << "no further contact once they part";
}

// Each condition of the advance alone holds a vehicle: traffic not allowed to move (IsGO), the
// vehicle at the accident site, or the player within 100 of it. The generator, which decides
// IsGO every frame, is switched off so that the test decides it.
struct AdvanceCase {
    const char* what;
    bool isGo;
    float z;  // the vehicle's, on the road
    float distance;
    bool moves;
};

TEST_F(Vehicles, VehiclesAdvanceByTheirSpeedOnlyWhileTrafficMayMove) {
    const float site = 5000;
    const AdvanceCase cases[] = {
        {"free road", true, 330, 0, true},
        {"traffic may not move", false, 330, 0, false},
        {"just before the site", true, site - 25, 0, true},
        {"at the site", true, site - 20, 0, false},
        {"the player nearly there", true, 330, site - 100.5f, true},
        {"the player within 100 of the site", true, 330, site - 100, false},
    };
    LoadLevel(0);
    ASSERT_EQ(LevelParameters::AccidentPointDistance, site);
    StandPlayerAt(300);
    ClearRoad();
    traffic->SetEnabled(false);
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(c.what);
        OppObj& still = Put(24, kLanes[0], 30, 0);
        OppObj& moving = Put(23, kLanes[3], 0, 0.5f);
        moving.transform()->SetPosition({kLanes[3], 1.5f, c.z});
        M::IsGO = c.isGo;
        M::mDistance = c.distance;
        Frame(10);
        EXPECT_EQ(At(24).z, PlayerZ() + 30) << "speed 0 stays in place";
        EXPECT_NEAR(At(23).z, c.z + (c.moves ? 10 * 0.5f : 0), 1e-3);
        EXPECT_EQ(At(23).y, 0) << "kept on the road, moving or not";
        (void)still;
    }
}

// The side probe is as wide and three times as long as the probing vehicle, and counts every
// other vehicle with the probing vehicle's size, not its own: a bus beside a short car blocks
// it only as far as a car of the short one's length would.
TEST_F(Vehicles, TheSideProbeMeasuresOthersByTheProbingVehiclesSize) {
    LoadLevel(0);
    StandPlayerAt(300);
    ClearRoad();
    int shortest = 0;
    int longest = 0;
    for (int i = 0; i < traffic->poolSize(); ++i) {
        if (Size(i).z < Size(shortest).z) shortest = i;
        if (Size(i).z > Size(longest).z) longest = i;
    }
    const float l = Size(shortest).z;
    const float bus = Size(longest).z;
    ASSERT_GT(bus, l + 2);
    struct Case {
        int probing, other;
        float ahead;  // of the other vehicle's centre in the next lane, from the probing one's
        bool free;
    };
    // The probe reaches 1.5 l ahead and the other counts 0.5 l long: 2 l in all.
    const Case cases[] = {
        {shortest, longest, 2 * l + 0.1f, true},
        {shortest, longest, 2 * l - 0.1f, false},
        {shortest, longest, -(2 * l + 0.1f), true},
        {longest, shortest, 2 * bus - 0.1f, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ahead << " ahead");
        Put(c.probing, kLanes[1], 100);
        Put(c.other, kLanes[2], 100 + c.ahead);
        traffic->check4Side(c.probing);
        EXPECT_EQ(traffic->isRightFree, c.free);
        EXPECT_TRUE(traffic->isLeftFree);
        ClearRoad();
    }
}

TEST_F(Vehicles, OncomingVehiclesFaceThePlayerAndComeTowardsIt) {
    LoadLevel(6);  // two-way
    StandPlayerAt(0);
    traffic->Reset();
    int oncoming = 0;
    for (int k = 0; k < 5; ++k) {
        OppObj& car = Vehicle(k);
        const Vector3 facing = car.transform()->forward();
        if (car.spd < 0) {
            ++oncoming;
            EXPECT_NEAR(facing.z, -1, 1e-5) << k;
            EXPECT_NEAR(car.transform()->eulerAngles().y, 180, 1e-3) << k;
        } else {
            EXPECT_EQ(car.transform()->rotation(), Quaternion::identity()) << k;
        }
    }
    ASSERT_GT(oncoming, 0) << "this seed puts some of the first five on the left";
    const std::vector<float> speeds = [&] {
        std::vector<float> s;
        for (int k = 0; k < 5; ++k)
            s.push_back(Vehicle(k).spd);
        return s;
    }();
    std::vector<float> before;
    for (int k = 0; k < 5; ++k)
        before.push_back(At(k).z);
    Frame();
    for (int k = 0; k < 5; ++k) {
        EXPECT_NEAR(At(k).z - before[static_cast<std::size_t>(k)],
                    speeds[static_cast<std::size_t>(k)], 1e-4);
    }
}

TEST_F(Vehicles, EveryTemplateHasIndicatorsACrashBoxAContactVolumeAndAKinematicBody) {
    LoadLevel(0);
    float shortest = 1e9f;
    float longest = 0;
    for (int i = 0; i < traffic->poolSize(); ++i) {
        GameObject& car = *Vehicle(i).gameObject();
        SCOPED_TRACE(car.name());
        const auto boxes = car.GetComponents<BoxCollider>();
        ASSERT_EQ(boxes.size(), 1u) << "the crash box sits on the tagged vehicle itself";
        EXPECT_FALSE(boxes[0]->isTrigger());
        const auto all = car.GetComponentsInChildren<BoxCollider>(true);
        int triggers = 0;
        for (const BoxCollider* box : all)
            triggers += box->isTrigger() && box->gameObject() != &car ? 1 : 0;
        EXPECT_EQ(triggers, 1) << "one contact volume, on a child";
        auto* body = car.GetComponent<Rigidbody>();
        ASSERT_NE(body, nullptr);
        EXPECT_TRUE(body->isKinematic());
        Transform* lights = car.transform()->GetChild(0);
        ASSERT_GE(lights->childCount(), 2);
        for (int side = 0; side < 2; ++side) {
            auto lamps =
                lights->GetChild(side)->gameObject()->GetComponentsInChildren<MeshRenderer>(true);
            ASSERT_FALSE(lamps.empty());
            for (const MeshRenderer* lamp : lamps) {
                EXPECT_TRUE(lamp->emissive());
                const float x = lamp->transform()->localPosition().x;
                EXPECT_TRUE(side == 0 ? x < 0 : x > 0)
                    << "left lamps on the left, right on the right";
            }
            EXPECT_FALSE(lights->GetChild(side)->gameObject()->activeSelf()) << "off until a glide";
        }
        shortest = std::min(shortest, boxes[0]->size().z);
        longest = std::max(longest, boxes[0]->size().z);
    }
    EXPECT_LT(shortest, 4.5f);
    EXPECT_GT(longest, 10.0f) << "the bus";
}

TEST_F(Vehicles, ATrafficVehicleInThePlayersLaneIsACrash) {
    LoadLevel(0);
    ClearRoad();
    Put(24, 2, 15, 0);
    const int before = Player::CrashNumber;
    player->spd = 0.6f;
    for (int i = 0; i < 120 && Player::CrashNumber == before; ++i)
        Frame();
    EXPECT_EQ(Player::CrashNumber, before + 1);
    EXPECT_EQ(Vehicle(24).spd, 0) << "the player is not traffic: no contact rule";
}

}  // namespace
}  // namespace rd::test
