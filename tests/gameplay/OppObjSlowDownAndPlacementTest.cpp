// OppObj: the contact slow-down stops a vehicle rather than turning it round, and a vehicle
// placed again shows no indicator of the lane change it was retired in.
#include "OpponentFixture.hpp"

namespace rd::test {
namespace {

using TrafficVehicles = OpponentFixture;

TEST_F(TrafficVehicles, RunningIntoASlowerVehicleNeverDrivesEitherBackwards) {
    struct Case {
        float front, rear;            // speeds before they touch
        float frontAfter, rearAfter;  // after both have run the contact rule
    };
    const Case cases[] = {
        {0.0f, 0.5f, 0.0f, 0.0f},    // into a standing vehicle: both stand
        {0.03f, 0.5f, 0.0f, 0.0f},   // a crawling one: the slow-down would cross 0
        {0.4f, 0.6f, 0.35f, 0.30f},  // well above 0: the usual 0.05 steps
    };
    LoadLevel(0);  // one-way
    for (const Case& c : cases) {
        SCOPED_TRACE(c.front);
        StandPlayerAt(300);
        ClearRoad();
        OppObj& front = Put(24, kLanes[3], 40, c.front);
        OppObj& rear = Put(23, kLanes[3], 40 - Size(24).z / 2 - Size(23).z / 2 - 3, c.rear);
        for (int i = 0; i < 600 && rear.spd == c.rear; ++i)
            Frame();
        ASSERT_NE(rear.spd, c.rear) << "they met";
        EXPECT_NEAR(front.spd, c.frontAfter, 1e-6);
        EXPECT_NEAR(rear.spd, c.rearAfter, 1e-6);
        const float frontZ = At(24).z;
        const float rearZ = At(23).z;
        Frame(30);
        EXPECT_GE(At(24).z, frontZ) << "the front one never rolls back";
        EXPECT_GE(At(23).z, rearZ) << "the rear one never rolls back";
    }
}

TEST_F(TrafficVehicles, AVehiclePlacedAgainShowsNoIndicator) {
    LoadLevel(0);
    StandPlayerAt(300);
    ClearRoad();
    OppObj& car = Put(24, kLanes[2], 20);
    car.GiveSide(3.9f);
    Frame(2);  // gliding right, its right indicator lit
    Transform* lights = car.transform()->GetChild(0);
    ASSERT_TRUE(lights->GetChild(1)->gameObject()->activeSelf());
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Restart");  // the whole pool is placed anew
    for (int i = 0; i < traffic->poolSize(); ++i) {
        Transform* pair = Vehicle(i).transform()->GetChild(0);
        for (int side = 0; side < 2; ++side) {
            EXPECT_FALSE(pair->GetChild(side)->gameObject()->activeSelf()) << i << " " << side;
        }
    }
}

}  // namespace
}  // namespace rd::test
