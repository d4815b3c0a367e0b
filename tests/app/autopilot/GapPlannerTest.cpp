// GapPlanner: ways through hand-built road views, followed frame by frame as the vehicle drives.
#include "app/autopilot/GapPlanner.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace rd {
namespace {

constexpr GapPlanner::Car kCar{0.8f, 0.003f, 0.07f};  // a speed 4, steering 3.5 car
constexpr GapPlanner::Clearance kClearance{0.06f, 0.3f};
constexpr float kFinish = 150;
constexpr float kWallZ = 60;

SeenVehicle Standing(float x, float z) {
    SeenVehicle other;
    other.x = x;
    other.z = z;
    return other;
}

SeenVehicle Oncoming(float x, float z, float speed) {
    SeenVehicle other = Standing(x, z);
    other.speed = speed;
    other.oncoming = true;
    return other;
}

struct PlannerCase {
    const char* what;
    float startX;
    std::vector<SeenVehicle> traffic;
    float leftmostX;
    bool way;
    float passesFrom, passesTo;  // where the vehicle's centre crosses the wall, when it does
};

// The vehicle drives at top speed and steers as told; every vehicle moves at its own speed.
// Returns false as soon as the vehicle's box touches another's or the planner finds no way.
struct Drive {
    float x;
    float z = 0;
    float xAtWall = 0;
};

bool FollowToTheFinish(const PlannerCase& c, Drive& drive) {
    GapPlanner planner;
    RoadView view;
    view.valid = true;
    view.speed = kCar.topSpeed;
    for (int frame = 0; drive.z < kFinish; ++frame) {
        view.x = drive.x;
        view.z = drive.z;
        view.traffic = c.traffic;
        for (SeenVehicle& other : view.traffic)
            other.z += other.speed * static_cast<float>(frame);
        const std::optional<int> steer =
            planner.Steer(view, kCar, {kFinish, kFinish + 1000, c.leftmostX}, kClearance);
        if (!steer) {
            ADD_FAILURE() << "lost the way at z " << drive.z;
            return false;
        }
        const float before = drive.z;
        drive.x = std::clamp(drive.x + static_cast<float>(*steer) * view.speed * kCar.steering,
                             -5.6f, 5.6f);
        drive.z += view.speed;
        if (before < kWallZ && drive.z >= kWallZ) drive.xAtWall = drive.x;
        EXPECT_GE(drive.x, c.leftmostX - 0.06f) << "at z " << drive.z;
        for (const SeenVehicle& other : view.traffic) {
            const float otherZ = other.z + other.speed;
            if (std::fabs(other.x - drive.x) < other.halfWidth + view.halfWidth &&
                std::fabs(otherZ - drive.z) < other.halfLength + view.halfLength) {
                ADD_FAILURE() << "hit the vehicle at x " << other.x << " at z " << drive.z;
                return false;
            }
        }
    }
    return true;
}

TEST(GapPlanner, FindsAWayThroughHandBuiltRoadsOrNone) {
    const float free = -kLaneWidth * 2;  // no limit on the left
    // Two vehicles 2.7 either side of the middle leave a gap 3.4 wide, where a vehicle 2 wide
    // fits with its clearance only with its centre within 0.64 of the middle; the outer lanes
    // are walled off too.
    const std::vector<SeenVehicle> gap{Standing(-5.85f, kWallZ), Standing(-2.7f, kWallZ),
                                       Standing(2.7f, kWallZ), Standing(5.85f, kWallZ)};
    std::vector<SeenVehicle> blocked = gap;
    blocked.push_back(Standing(0, kWallZ));
    std::vector<SeenVehicle> ourSideBlocked{Standing(1.95f, kWallZ), Standing(5.85f, kWallZ),
                                            Standing(3.9f, kWallZ)};
    std::vector<SeenVehicle> oncomingInTheWay = ourSideBlocked;
    oncomingInTheWay.push_back(Oncoming(-1.95f, 200, -0.5f));  // met at about z 123
    const PlannerCase cases[] = {
        {"an open road", 1.95f, {}, free, true, 1.95f, 1.95f},
        {"a gap one car wide, from the right", 1.95f, gap, free, true, -0.64f, 0.64f},
        {"a gap one car wide, from the left", -1.95f, gap, free, true, -0.64f, 0.64f},
        {"fully blocked", 1.95f, blocked, free, false, 0, 0},
        {"our side blocked, the left open", 1.95f, ourSideBlocked, free, true, -5.6f, -0.11f},
        {"our side blocked, the left kept for oncoming traffic", 1.95f, ourSideBlocked, 1.0f, false,
         0, 0},
        {"oncoming traffic on the left, round it", 1.95f, oncomingInTheWay, free, true, -5.6f,
         -0.11f},
    };
    for (const PlannerCase& c : cases) {
        SCOPED_TRACE(c.what);
        RoadView view;
        view.valid = true;
        view.x = c.startX;
        view.speed = kCar.topSpeed;
        view.traffic = c.traffic;
        GapPlanner planner;
        const bool found =
            planner.Steer(view, kCar, {kFinish, kFinish + 1000, c.leftmostX}, kClearance)
                .has_value();
        ASSERT_EQ(found, c.way);
        if (!c.way) continue;
        Drive drive{c.startX};
        ASSERT_TRUE(FollowToTheFinish(c, drive));
        EXPECT_GE(drive.xAtWall, c.passesFrom);
        EXPECT_LE(drive.xAtWall, c.passesTo);
    }
}

}  // namespace
}  // namespace rd
