// LevelParameters: each level's row, and the first level's row for anything out of range.
#include "gameplay/LevelParameters.hpp"

#include <gtest/gtest.h>

#include "FreshGame.hpp"
#include "ParamNames.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

// One case of the table: curLevel is the input, and the other fields are the values expected in
// the statics of LevelParameters after the level is applied.
struct LevelRow {
    int curLevel;
    bool twoLane, naughty, dense;
    float timeLimit;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelRow. Level 6 prints as "Level6".
void PrintTo(const LevelRow& c, std::ostream* os) {
    *os << "Level" << c.curLevel;
}

// GoogleTest builds a new fixture for each row, and the FreshGame base resets the statics then, so
// no row can pass on values left by the one before.
class Levels : public ::testing::TestWithParam<LevelRow>, test::FreshGame {};

TEST_P(Levels, TakeTheirRow) {
    GameShop::IS().curLevel = GetParam().curLevel;
    GameShop::IS().mGameLoc = 3;  // the city does not enter
    // A temporary is enough, as the results are read from statics.
    LevelParameters{}.SetLevelParameters();
    EXPECT_EQ(LevelParameters::isTwoLane, GetParam().twoLane);
    EXPECT_EQ(LevelParameters::isPercentageNaughtyVehiclesHigh, GetParam().naughty);
    EXPECT_EQ(LevelParameters::isDensityOpponentVehiclesHigh, GetParam().dense);
    EXPECT_EQ(LevelParameters::TimeLimit, GetParam().timeLimit);
    EXPECT_EQ(LevelParameters::AccidentPointDistance, 5000);
    EXPECT_EQ(LevelParameters::TrafficJamDistance, 4000);
}

// Levels 10 and -1 lie just outside 0 to 9 and expect the row of level 0.
INSTANTIATE_TEST_SUITE_P(
    Table, Levels,
    ::testing::Values(LevelRow{0, false, false, false, 150}, LevelRow{1, false, false, false, 125},
                      LevelRow{2, false, false, true, 150}, LevelRow{3, false, false, true, 125},
                      LevelRow{4, false, true, true, 150}, LevelRow{5, false, true, true, 125},
                      LevelRow{6, true, false, false, 150}, LevelRow{7, true, false, false, 125},
                      LevelRow{8, true, false, true, 150}, LevelRow{9, true, true, true, 125},
                      LevelRow{10, false, false, false, 150},
                      LevelRow{-1, false, false, false, 150}),
    rd::test::PrintedName{});

}  // namespace
}  // namespace rd
