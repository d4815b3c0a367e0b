// EndlessRamp: the six traffic set-ups of the levels in turn, then tighter rows and more cutting
// in, so that an endless run ends within minutes.
#include "gameplay/EndlessRamp.hpp"

#include <array>

#include "gameplay/LevelParameters.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/RunState.hpp"

namespace rd {

namespace {

// The first six rows are the levels' set-ups, sparsest first; the densest two-way one is
// reached at 5000, then the gaps close. Rows 14 apart still leave 9 units between vehicles of
// length 5, and a cut-in every 60 frames still lets one vehicle change lanes at a time.
constexpr std::array<RampStep, 10> kSteps{{
    {0, false, false, false, 300, 20},
    {1000, false, false, true, 300, 20},
    {2000, false, true, true, 150, 20},
    {3000, true, false, false, 300, 20},
    {4000, true, false, true, 300, 20},
    {5000, true, true, true, 150, 20},
    {6500, true, true, true, 120, 18},
    {8000, true, true, true, 100, 17},
    {10000, true, true, true, 80, 15},
    {12500, true, true, true, 60, 14},
}};

}  // namespace

std::span<const RampStep> EndlessRampSteps() {
    return kSteps;
}

const RampStep& RampStepAt(float distance) {
    const RampStep* found = &kSteps.front();
    for (const RampStep& step : kSteps) {
        if (distance >= step.from) found = &step;
    }
    return *found;
}

void EndlessRamp::Restart() {
    applied_ = nullptr;
    Apply(RampStepAt(0));
}

void EndlessRamp::Update() {
    const RampStep& step = RampStepAt(M::mDistance);
    if (&step != applied_) Apply(step);
}

void EndlessRamp::Apply(const RampStep& step) {
    // No site and no jam: the road goes on.
    LevelParameters::AccidentPointDistance = LevelParameters::kNoEnd;
    LevelParameters::TrafficJamDistance = LevelParameters::kNoEnd;
    LevelParameters::isTwoLane = step.twoLane;
    LevelParameters::isPercentageNaughtyVehiclesHigh = step.naughty;
    LevelParameters::isDensityOpponentVehiclesHigh = step.dense;
    if (traffic) {
        if (!applied_ || applied_->twoLane != step.twoLane) traffic->UseLaneSpeeds(step.twoLane);
        traffic->counterMax = step.cutInFrames;
        traffic->rowGap = step.rowGap;
    }
    applied_ = &step;
}

}  // namespace rd
