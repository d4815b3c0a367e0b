// EndlessRamp: how the traffic of an endless run tightens with the distance driven.
#pragma once

#include <cstdint>
#include <span>

#include "platform/core/Component.hpp"

namespace rd {

class Opponent;

// One set-up of the traffic, from a distance on: the level flags, the frames between two
// vehicles cutting in, and the room between the rows of a batch.
struct RampStep {
    float from;  // world units driven
    bool twoLane;
    bool naughty;
    bool dense;
    std::int32_t cutInFrames;
    float rowGap;
};

// The steps in order of distance; the first starts at 0.
std::span<const RampStep> EndlessRampSteps();
// The step in force at this distance.
const RampStep& RampStepAt(float distance);

// Sits in the driving scene of an endless run only (the career's scene has none), after the
// traffic: whenever the distance passes into a new step, it sets the level parameters and the
// traffic's cut-in interval and row gap for the rows placed from then on.
class EndlessRamp : public Behaviour {
  public:
    Opponent* traffic = nullptr;  // set by the scene

    void Awake() override { Restart(); }
    void Update() override;
    // Back to the first step, for a new run; before the traffic is placed again.
    void Restart();

  private:
    void Apply(const RampStep& step);
    const RampStep* applied_ = nullptr;
};

}  // namespace rd
