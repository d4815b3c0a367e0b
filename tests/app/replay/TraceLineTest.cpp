// TraceLine: a trace holds what a checker outside the game needs to run the traffic's rules
// again, here the side probe of the lane changes, which counts vehicles waiting in the pool.
#include "app/replay/TraceLine.hpp"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "DrivingFixture.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Opponent.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Transform.hpp"
#include "platform/physics/BoxCollider.hpp"

namespace rd::test {
namespace {

using Json = nlohmann::json;

struct Placed {
    bool active;
    float x;
    float z;
};

// The side probe as a checker would run it from one trace line: the lanes beside vehicle i are
// blocked by any other pooled vehicle, on the road or not, overlapping a box three of its
// lengths long beside it.
std::pair<bool, bool> SidesFree(const std::vector<Placed>& traffic, std::size_t i, Vector3 size,
                                float initx) {
    auto blocked = [&](float probeX) {
        for (std::size_t j = 0; j < traffic.size(); ++j) {
            if (j != i &&
                Opponent::Rect2RectIntersection(traffic[j].x, traffic[j].z, size.x, size.z, probeX,
                                                traffic[i].z, size.x, 3 * size.z))
                return true;
        }
        return false;
    };
    const float x = traffic[i].x;
    const bool left = x >= -initx && !(x > -initx && blocked(x - initx));
    const bool right = x <= initx && !(x < initx && blocked(x + initx));
    return {left, right};
}

class TraceLineTest : public DrivingFixture {};

TEST_F(TraceLineTest, EveryPooledVehiclesPlaceIsWrittenSoTheSideProbeRunsFromTheTraceAlone) {
    Load();
    HoldButton(0, kRace);
    Opponent* traffic = GameObject::Find("Traffic")->GetComponent<Opponent>();
    ASSERT_NE(traffic, nullptr);

    TraceLine line;
    int waiting = 0;  // pooled vehicles seen off the road
    int probes = 0;
    for (int frame = 0; frame < 1800; ++frame) {
        Frame();
        if (frame % 30 != 0) continue;
        const Json trace = Json::parse(line.Build());
        std::vector<Placed> placed;
        for (const Json& vehicle : trace.at("traffic")) {
            placed.push_back({vehicle.at("active").get<bool>(), vehicle.at("x").get<float>(),
                              vehicle.at("z").get<float>()});
            const Vector3 at =
                traffic->vehicle(vehicle.at("i").get<int>())->transform()->position();
            EXPECT_EQ(placed.back().x, at.x) << "bit for bit";
            EXPECT_EQ(placed.back().z, at.z);
            if (!placed.back().active) ++waiting;
        }
        ASSERT_EQ(placed.size(), static_cast<std::size_t>(traffic->poolSize()));
        for (std::size_t i = 0; i < placed.size(); ++i) {
            if (!placed[i].active) continue;
            const OppObj* vehicle = traffic->vehicle(static_cast<int>(i));
            const Vector3 size = vehicle->GetComponent<BoxCollider>()->size();
            traffic->check4Side(static_cast<int>(i));
            const auto [left, right] = SidesFree(placed, i, size, traffic->initx);
            EXPECT_EQ(left, traffic->isLeftFree) << "vehicle " << i << " at frame " << frame;
            EXPECT_EQ(right, traffic->isRightFree) << "vehicle " << i << " at frame " << frame;
            ++probes;
        }
    }
    EXPECT_GT(waiting, 0) << "some of the pool waited off the road";
    EXPECT_GT(probes, 100);
}

}  // namespace
}  // namespace rd::test
