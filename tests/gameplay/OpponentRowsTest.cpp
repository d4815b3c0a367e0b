// Opponent rows: the reset's layout, batches beyond the farthest vehicle, dense rows, the jam
// zone, and pools or rows that run short.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "OpponentFixture.hpp"
#include "gameplay/LevelParameters.hpp"
#include "platform/core/Debug.hpp"
#include "scenes/TrafficModels.hpp"

namespace rd::test {
namespace {

using Rows = OpponentFixture;

int LaneOf(float x) {
    for (int lane = 0; lane < 4; ++lane) {
        if (x == kLanes[lane]) return lane;
    }
    return -1;
}

TEST_F(Rows, ThePoolIsBuiltFromEveryTemplateWithTheTrafficTag) {
    LoadLevel(0);
    std::set<std::string> kinds;
    for (int i = 0; i < traffic->poolSize(); ++i) {
        GameObject& object = *Vehicle(i).gameObject();
        EXPECT_EQ(object.transform()->parent(), traffic->transform());
        EXPECT_TRUE(object.CompareTag("Opp")) << i;
        kinds.insert(object.name());
    }
    EXPECT_EQ(static_cast<int>(kinds.size()), TrafficModelCount());
}

TEST_F(Rows, AResetPutsTheFirstFiveAt100To220InLanesAndFreesTheRest) {
    LoadLevel(0);
    traffic->Reset();
    for (int k = 0; k < traffic->poolSize(); ++k) {
        const Vector3 at = At(k);
        const int lane = LaneOf(at.x);
        ASSERT_GE(lane, 0) << "vehicle " << k << " at x " << at.x;
        EXPECT_EQ(at.z, 100.0f + 30.0f * static_cast<float>(k));
        EXPECT_EQ(Vehicle(k).spd, traffic->spd[static_cast<std::size_t>(lane)]);
        EXPECT_EQ(Active(k), k < 5) << k;
        EXPECT_FALSE(Vehicle(k).gliding());
    }
    EXPECT_EQ(traffic->counter, 0);
}

TEST_F(Rows, OnATwoWayRoadTheLeftLanesComeTowardsThePlayerFurtherApart) {
    LoadLevel(6);  // level 7: two-way traffic
    ASSERT_TRUE(LevelParameters::isTwoLane);
    traffic->Reset();
    const std::array<float, 4> speeds{-0.5f, -0.65f, 0.45f, 0.6f};
    EXPECT_EQ(traffic->spd, speeds);
    for (int k = 0; k < traffic->poolSize(); ++k) {
        const int lane = LaneOf(At(k).x);
        ASSERT_GE(lane, 0);
        const float spacing = lane < 2 ? 60.0f : 30.0f;
        EXPECT_EQ(At(k).z, 50.0f + spacing * static_cast<float>(k)) << k;
        EXPECT_EQ(Vehicle(k).spd, speeds[static_cast<std::size_t>(lane)]);
    }
}

// The farthest vehicle stands `ahead` units in front of the standing player.
struct BatchCase {
    float ahead;
    bool generates;
};

TEST_F(Rows, ABatchComesOnlyUnder150AheadAndFills110To190BeyondTheFarthest) {
    LoadLevel(0);
    for (const BatchCase c : {BatchCase{149, true}, BatchCase{150, false}, BatchCase{40, true}}) {
        SCOPED_TRACE(c.ahead);
        StandPlayerAt(300);
        ClearRoad();
        Put(24, kLanes[3], c.ahead);
        const float last = std::max(PlayerZ() + 50, PlayerZ() + c.ahead);
        Frame();
        std::vector<int> placed = ActiveVehicles();
        placed.erase(std::remove(placed.begin(), placed.end(), 24), placed.end());
        if (!c.generates) {
            EXPECT_TRUE(placed.empty());
            continue;
        }
        ASSERT_EQ(placed.size(), 5u) << "one vehicle in each of five rows";
        std::set<float> rows;
        for (int i : placed) {
            EXPECT_GE(LaneOf(At(i).x), 0);
            // Vehicles woken in a frame move from the next one on: they stand where placed.
            rows.insert(At(i).z - last);
        }
        std::vector<float> offsets(rows.begin(), rows.end());
        ASSERT_EQ(offsets.size(), 5u);
        for (int r = 0; r < 5; ++r)
            EXPECT_NEAR(offsets[static_cast<std::size_t>(r)], 110.0f + 20.0f * r, 1e-3) << r;
    }
}

TEST_F(Rows, DenseRowsOfTwoTakeTwoDifferentLanes) {
    LoadLevel(2);  // level 3: dense traffic
    ASSERT_TRUE(LevelParameters::isDensityOpponentVehiclesHigh);
    StandPlayerAt(300);
    for (int batch = 0; batch < 12; ++batch) {  // several draws of the shared generator
        ClearRoad();
        Put(24, kLanes[0], 100);
        Frame();
        std::map<int, std::vector<float>> lanesByRow;
        for (int i : ActiveVehicles()) {
            if (i == 24) continue;
            const float offset = At(i).z - (PlayerZ() + 100);
            lanesByRow[static_cast<int>(std::lround((offset - 110) / 20))].push_back(At(i).x);
        }
        ASSERT_EQ(lanesByRow.size(), 5u);
        for (const auto& [row, lanes] : lanesByRow) {
            ASSERT_EQ(lanes.size(), row % 2 == 0 ? 2u : 1u) << "row " << row;
            if (lanes.size() == 2) {
                EXPECT_NE(lanes[0], lanes[1]) << "row " << row;
            }
        }
    }
}

TEST_F(Rows, InTheJamTheOuterLanesStandAndEveryTwentyFifthGoesToAMiddleLane) {
    LoadLevel(0);
    StandPlayerAt(300);
    ClearRoad();
    M::mDistance = 4001;  // past the start of the jam; the standing player adds nothing
    traffic->WayCounter = 24;
    Frame();
    const std::vector<int> placed = ActiveVehicles();
    ASSERT_EQ(placed.size(), 10u) << "five rows of the two outer lanes";
    EXPECT_EQ(traffic->WayCounter, 34);
    int middle = 0;
    for (int i : placed) {
        const float x = At(i).x;
        if (x == kLanes[1] || x == kLanes[2]) {
            ++middle;
            EXPECT_TRUE(Vehicle(i).spd == 0.0f || Vehicle(i).spd == 0.1f) << Vehicle(i).spd;
        } else {
            EXPECT_TRUE(x == kLanes[0] || x == kLanes[3]) << x;
        }
    }
    EXPECT_EQ(middle, 1) << "the 25th jam vehicle";
    Frame();
    std::map<int, float> stood;
    for (int i : placed) {
        if (At(i).x == kLanes[0] || At(i).x == kLanes[3]) {
            EXPECT_EQ(Vehicle(i).spd, 0.0f);
            stood[i] = At(i).z;
        }
    }
    Frame(30);
    for (const auto& [i, z] : stood)
        EXPECT_EQ(At(i).z, z) << "outer lanes stand in the jam";
}

// In the jam every row asks for the two outer lanes, so which free vehicle lands where is fixed:
// the walk over the free vehicles gives one to each lane in turn, a clear lane passes one over,
// and a row that runs out of free vehicles leaves its other lanes empty.
struct ShortPoolCase {
    std::vector<int> free;  // pool vehicles left free, in child order
    struct Placed {
        int vehicle, lane, row;
    };
    std::vector<Placed> placed;
};

TEST_F(Rows, ARowWithTooFewFreeVehiclesFillsWhatItCan) {
    const ShortPoolCase cases[] = {
        // Row 0 takes all four: lanes 0 and 3 filled, 1 and 2 pass theirs over; those two fill
        // lane 0 of rows 1 and 2; rows 3 and 4 find none.
        {{6, 13, 17, 21}, {{6, 0, 0}, {21, 3, 0}, {13, 0, 1}, {17, 0, 2}}},
        // Three: row 0 never reaches lane 3.
        {{2, 9, 23}, {{2, 0, 0}, {9, 0, 1}, {23, 0, 2}}},
        {{11}, {{11, 0, 0}}},
    };
    LoadLevel(0);
    StandPlayerAt(300);
    M::mDistance = 4001;  // the jam: rows of the two outer lanes
    for (const ShortPoolCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.free.size() << " free");
        ClearRoad();
        traffic->WayCounter = 0;  // no 25th jam vehicle in these rows
        float last = PlayerZ() + 50;
        for (int i = 0; i < traffic->poolSize(); ++i) {
            if (std::find(c.free.begin(), c.free.end(), i) != c.free.end()) continue;
            Put(i, kLanes[1], 20 + 4.0f * static_cast<float>(i));  // all the others, near
            last = std::max(last, At(i).z);
        }
        Frame();
        for (const auto& p : c.placed) {
            SCOPED_TRACE(testing::Message() << "vehicle " << p.vehicle);
            ASSERT_TRUE(Active(p.vehicle));
            EXPECT_EQ(At(p.vehicle).x, p.lane == 3 ? 1.5f * 3.9f : -1.5f * 3.9f);
            EXPECT_FLOAT_EQ(At(p.vehicle).z, last + 20.0f * static_cast<float>(p.row));
        }
        EXPECT_EQ(traffic->WayCounter, static_cast<int>(c.placed.size()));
        EXPECT_EQ(ActiveVehicles().size(),
                  static_cast<std::size_t>(traffic->poolSize()) - c.free.size() + c.placed.size());
    }
}

// Two-way rows shuffle the lane speeds within each side only: oncoming traffic stays on the
// left, and both sides still take either of their speeds.
TEST_F(Rows, TwoWayRowsShuffleTheSpeedsOfEachSideOnly) {
    LoadLevel(6);
    ASSERT_TRUE(LevelParameters::isTwoLane);
    StandPlayerAt(300);
    std::set<float> firstLane;
    std::set<float> thirdLane;
    for (int batch = 0; batch < 16; ++batch) {
        ClearRoad();
        Frame();
        const auto& spd = traffic->spd;
        EXPECT_EQ(std::multiset<float>({spd[0], spd[1]}), std::multiset<float>({-0.5f, -0.65f}));
        EXPECT_EQ(std::multiset<float>({spd[2], spd[3]}), std::multiset<float>({0.45f, 0.6f}));
        firstLane.insert(spd[0]);
        thirdLane.insert(spd[2]);
        for (int i : ActiveVehicles()) {
            const int lane = LaneOf(At(i).x);
            ASSERT_GE(lane, 0);
            EXPECT_EQ(Vehicle(i).spd, spd[static_cast<std::size_t>(lane)]);
            EXPECT_EQ(Vehicle(i).spd < 0, lane < 2) << "vehicle " << i;
        }
    }
    EXPECT_EQ(firstLane.size(), 2u) << "the oncoming speeds are swapped now and then";
    EXPECT_EQ(thirdLane.size(), 2u) << "and so are ours";
}

// Every 25th jam vehicle stands in a middle lane, or crawls at 0.1 while the site is more than
// 500 ahead; beyond that none crawls.
TEST_F(Rows, NoJamVehicleCrawlsWithin500OfTheSite) {
    struct Case {
        float distance;
        bool crawlers;
    };
    LoadLevel(0);
    StandPlayerAt(300);
    for (const Case c : {Case{4500, true}, Case{4501, false}}) {
        SCOPED_TRACE(c.distance);
        M::mDistance = c.distance;
        std::set<float> speeds;
        for (int batch = 0; batch < 16; ++batch) {
            ClearRoad();
            traffic->WayCounter = 24;  // the first of the batch is the 25th
            Frame();
            for (int i : ActiveVehicles()) {
                if (At(i).x == kLanes[1] || At(i).x == kLanes[2]) speeds.insert(Vehicle(i).spd);
            }
        }
        const std::set<float> expected =
            c.crawlers ? std::set<float>{0.0f, 0.1f} : std::set<float>{0.0f};
        EXPECT_EQ(speeds, expected);
    }
}

// A second generator in the real scene, given only the first `templates` of its templates; the
// scene's own traffic is switched off.
class FewTemplates : public OpponentFixture {
  protected:
    void LoadWith(int templates) {
        LoadLevel(0);
        GameObject::Find("Traffic")->SetActive(false);
        GameObject* holder = GameObject::Create("FewTemplates");
        holder->SetActive(false);
        Transform* all = FindAny("mGO_Vehicle")->transform();
        for (int i = 0; i < templates; ++i)
            Object::Instantiate(*all->GetChild(i)->gameObject(), holder->transform());
        GameObject* object = GameObject::Create("FewTraffic");
        traffic = object->AddComponent<Opponent>();
        traffic->mGO_Vehicle = holder;
        traffic->mGO_Player = player->gameObject();
        Frame();  // its Start builds the pool
    }
};

TEST_F(FewTemplates, OneTemplateFillsTheWholePool) {
    LoadWith(1);
    ASSERT_EQ(traffic->poolSize(), Opponent::kPoolSize);
    for (int i = 0; i < traffic->poolSize(); ++i)
        EXPECT_TRUE(Vehicle(i).gameObject()->name().starts_with("Saloon")) << i;
    Frame(120);
    EXPECT_FALSE(ActiveVehicles().empty());
}

TEST_F(FewTemplates, NoTemplatesLeaveAnEmptyRoadAndSaySo) {
    Debug::ClearCapture();
    LoadWith(0);
    EXPECT_EQ(traffic->poolSize(), 0);
    EXPECT_TRUE(Debug::Captured("Opponent: no traffic vehicle templates; the road stays empty"));
    traffic->Reset();
    traffic->check4Side(3);
    EXPECT_TRUE(traffic->isLeftFree && traffic->isRightFree);
    Frame(60);
    EXPECT_FALSE(M::IsGO) << "no vehicle in range";
}

}  // namespace
}  // namespace rd::test
