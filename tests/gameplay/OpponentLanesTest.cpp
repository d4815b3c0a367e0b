// Opponent lanes: the box test, giving way to the siren, and naughty lane changes on one-way
// and two-way roads.
#include <array>
#include <iomanip>

#include "OpponentFixture.hpp"
#include "gameplay/LevelParameters.hpp"

namespace rd::test {
namespace {

using Lanes = OpponentFixture;

struct BoxCase {
    const char* what;
    double bx, by;  // the second box's centre; both boxes are 2 wide and 4 long
    bool overlap;
};

TEST(Rect2RectIntersection, IsStrictOnEverySide) {
    const BoxCase cases[] = {
        {"same place", 0, 0, true},
        {"overlapping corner", 1.9, 3.9, true},
        {"touching on the right", 2, 0, false},
        {"touching on the left", -2, 0, false},
        {"touching ahead", 0, 4, false},
        {"touching behind", 0, -4, false},
        {"apart sideways", 3, 0, false},
        {"apart along the road", 0, 4.5, false},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(Opponent::Rect2RectIntersection(0, 0, 2, 4, c.bx, c.by, 2, 4), c.overlap)
            << c.what;
    }
    EXPECT_TRUE(Opponent::Rect2RectIntersection(0, 0, 10, 10, 0.5, 0.5, 1, 1)) << "inside";
}

struct SirenCase {
    int lane;
    float ahead;
    float endsAt;  // x once the glide is over
};

TEST_F(Lanes, TheSirenSendsAMiddleLaneVehicleAheadToItsOwnSidesOuterLane) {
    LoadLevel(0);
    StandPlayerAt(300);
    player->TurnOnHorn();
    const SirenCase cases[] = {
        {2, 30, kLanes[3]},    {1, 30, kLanes[0]},
        {2, 59.5f, kLanes[3]}, {2, 60, kLanes[2]},  // exactly 60 ahead: not yet
        {3, 30, kLanes[3]},                         // already outer
        {1, -2, kLanes[1]},                         // behind the player's centre
    };
    for (const SirenCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "lane " << c.lane << ", " << c.ahead << " ahead");
        ClearRoad();
        Put(24, kLanes[c.lane], c.ahead);
        Frame();
        GlideFrames(24);
        EXPECT_FLOAT_EQ(At(24).x, c.endsAt);
    }
}

TEST_F(Lanes, TheSirenWaitsForAFreeSideAndStopsInTheJam) {
    LoadLevel(0);
    StandPlayerAt(300);
    player->TurnOnHorn();
    ClearRoad();
    Put(24, kLanes[2], 30);
    Put(23, kLanes[3], 38);  // beside it on the right, within three lengths
    Frame();
    GlideFrames(24);
    EXPECT_FLOAT_EQ(At(24).x, kLanes[1]) << "only the left side is free";

    ClearRoad();
    Put(24, kLanes[2], 30);
    Put(23, kLanes[3], 30);
    Put(22, kLanes[1], 30);
    Put(21, kLanes[0], 30);  // and the one beside it has nowhere to go either
    Frame(5);
    EXPECT_FALSE(Vehicle(24).gliding()) << "boxed in";
    EXPECT_FALSE(Vehicle(22).gliding()) << "boxed in";

    ClearRoad();
    M::mDistance = 4001;
    Put(24, kLanes[2], 30);
    Frame(5);
    EXPECT_FALSE(Vehicle(24).gliding()) << "no way is made in the jam";
}

struct NaughtyCase {
    int level;
    int lane;
    float endsAt;
};

TEST_F(Lanes, NaughtyVehiclesCrossTheCentreOnOneWayRoadsAndKeepRightOnTwoWayRoads) {
    const NaughtyCase cases[] = {
        {0, 2, kLanes[1]},  // one-way: across the centre line
        {0, 1, kLanes[2]}, {0, 3, kLanes[2]}, {0, 0, kLanes[1]},
        {6, 2, kLanes[3]},  // two-way: only the right lanes, between each other
        {6, 3, kLanes[2]}, {6, 1, kLanes[1]}, {6, 0, kLanes[0]},
    };
    for (const NaughtyCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.level << ", lane " << c.lane);
        LoadLevel(c.level);
        StandPlayerAt(300);
        ClearRoad();
        Put(24, kLanes[c.lane], 50);
        traffic->counter = traffic->counterMax;  // this frame's step is the first over it
        Frame();
        EXPECT_EQ(traffic->counter, 0) << "cleared whether or not it changes lanes";
        GlideFrames(24);
        EXPECT_FLOAT_EQ(At(24).x, c.endsAt);
    }
}

TEST_F(Lanes, NaughtyChangesWaitForTheirTurnAndKeepClearOfTheSiren) {
    LoadLevel(4);  // level 5: naughty vehicles every 151 frames
    EXPECT_EQ(traffic->counterMax, 150);
    StandPlayerAt(300);
    ClearRoad();
    Put(24, kLanes[2], 50);
    traffic->counter = traffic->counterMax - 1;
    Frame();
    EXPECT_FALSE(Vehicle(24).gliding()) << "counter only reached counterMax";
    Frame();
    EXPECT_TRUE(Vehicle(24).gliding());

    ClearRoad();
    Put(24, kLanes[2], 50);
    player->TurnOnHorn();
    traffic->counter = traffic->counterMax;
    Frame();
    EXPECT_GT(traffic->counter, traffic->counterMax) << "no cut-in while the siren sounds";
    GlideFrames(24);
    EXPECT_FLOAT_EQ(At(24).x, kLanes[3]) << "it made way to its own side instead";
}

struct CrossingCase {
    int from;
    std::array<int, 3> lanes;  // after each naughty change, then after giving way
};

// Two naughty changes and the siren take a vehicle across the road: each change must end on a
// lane's centre, bit for bit, and the siren must leave it in the outer lane however long it
// sounds. (Changes by ±3.9 in single precision ended a bit inside the outer lane, and the siren
// then sent the vehicle a lane further, onto the pavement through the lamp posts.)
TEST_F(Lanes, AVehicleCrossingTheRoadKeepsToTheLanesAndStopsAtTheOuterOne) {
    const CrossingCase cases[] = {{3, {2, 1, 0}}, {0, {1, 2, 3}}};
    for (const CrossingCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "from lane " << c.from);
        LoadLevel(4);  // naughty vehicles on a one-way road
        StandPlayerAt(300);
        ClearRoad();
        Put(24, kLanes[c.from], 50);  // where naughty changes start, inside the siren's reach
        for (int change = 0; change < 2; ++change) {
            traffic->counter = traffic->counterMax;
            Frame();
            GlideFrames(24);
            EXPECT_EQ(At(24).x, kLanes[c.lanes[change]])
                << std::setprecision(9) << "change " << change << " ended at " << At(24).x;
        }
        player->TurnOnHorn();
        Frame();
        GlideFrames(24);
        EXPECT_EQ(At(24).x, kLanes[c.lanes[2]]) << "made way into the outer lane";
        for (int frame = 0; frame < 120; ++frame) {
            Frame();
            ASSERT_EQ(At(24).x, kLanes[c.lanes[2]])
                << std::setprecision(9) << "at " << At(24).x << " in frame " << frame;
        }
        player->TurnOffHorn();
    }
}

// One that stands off its outer lane's centre (nudged there) makes way by going back to it.
TEST_F(Lanes, TheSirenBringsAnOuterVehicleOffItsCentreBackToItNotOverTheKerb) {
    LoadLevel(0);
    StandPlayerAt(300);
    player->TurnOnHorn();
    for (const int lane : {0, 3}) {
        SCOPED_TRACE(testing::Message() << "lane " << lane);
        ClearRoad();
        const float nudge = lane == 0 ? 0.4f : -0.4f;  // towards the middle of the road
        Put(24, kLanes[lane] + nudge, 30);
        Frame();
        GlideFrames(24);
        EXPECT_EQ(At(24).x, kLanes[lane]);
    }
}

}  // namespace
}  // namespace rd::test
