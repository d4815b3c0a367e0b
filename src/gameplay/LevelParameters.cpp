// LevelParameters: one row per level: two-way traffic, lane changers, density, time limit.
#include "gameplay/LevelParameters.hpp"

#include <array>

#include "profile/GameShop.hpp"

namespace rd {

namespace {

struct LevelRow {
    bool twoLane;
    bool naughty;
    bool dense;
    float timeLimit;
};

// Index = curLevel; index 0 is also every value outside 1 to 9.
constexpr std::array<LevelRow, 10> kLevels{{
    {false, false, false, 150},
    {false, false, false, 125},
    {false, false, true, 150},
    {false, false, true, 125},
    {false, true, true, 150},
    {false, true, true, 125},
    {true, false, false, 150},
    {true, false, false, 125},
    {true, false, true, 150},
    {true, true, true, 125},
}};

const LevelRow& RowOf(int level) {
    return kLevels[level >= 1 && level <= 9 ? static_cast<std::size_t>(level) : 0];
}

}  // namespace

float LevelParameters::TimeLimitOf(int level) {
    return RowOf(level).timeLimit;
}

void LevelParameters::SetLevelParameters() {
    AccidentPointDistance = 5000;
    TrafficJamDistance = 4000;
    const LevelRow& row = RowOf(GameShop::IS().curLevel);
    isTwoLane = row.twoLane;
    isPercentageNaughtyVehiclesHigh = row.naughty;
    isDensityOpponentVehiclesHigh = row.dense;
    TimeLimit = row.timeLimit;
}

}  // namespace rd
