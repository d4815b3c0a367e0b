// Time: the capped frame time, the time scale, the fixed-step accumulator, frame counting.
#include "platform/core/Time.hpp"

#include "EngineFixture.hpp"

namespace rd::test {
namespace {

using TimeSteps = EngineFixture;

class StepCounter : public Behaviour {
  public:
    int fixedSteps = 0;
    float deltaInFixed = 0;
    float deltaInUpdate = 0;
    void FixedUpdate() override {
        ++fixedSteps;
        deltaInFixed = Time::deltaTime();
    }
    void Update() override { deltaInUpdate = Time::deltaTime(); }
};

TEST_F(TimeSteps, FixedStepsFollowTheAccumulatedTime) {
    StepCounter* counter = nullptr;
    LoadScene([&] { counter = GameObject::Create("Counter")->AddComponent<StepCounter>(); });
    engine->RunFrame(0.02 - kFrame);  // tops the loading frame's remainder up to one step
    EXPECT_EQ(counter->fixedSteps, 1);
    // Frames of 0.05 s: 2.5 fixed steps each on average.
    const int expected[] = {2, 3, 2, 3};
    for (int steps : expected) {
        counter->fixedSteps = 0;
        engine->RunFrame(0.05);
        EXPECT_EQ(counter->fixedSteps, steps);
    }
    EXPECT_FLOAT_EQ(counter->deltaInFixed, 0.02f);
    EXPECT_FLOAT_EQ(counter->deltaInUpdate, 0.05f);

    // Sixty frames of 1/60 s are fifty fixed steps, none lost to rounding.
    counter->fixedSteps = 0;
    Frame(60);
    EXPECT_EQ(counter->fixedSteps, 50);
}

TEST_F(TimeSteps, DeltaTimeIsCappedAndScaledWhileUnscaledIsNot) {
    StepCounter* counter = nullptr;
    LoadScene([&] { counter = GameObject::Create("Counter")->AddComponent<StepCounter>(); });
    engine->RunFrame(2.0);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
    EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 2.0f);

    Time::SetTimeScale(0.5f);
    const float before = Time::time();
    engine->RunFrame(0.1);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
    EXPECT_NEAR(Time::time() - before, 0.05f, 1e-6f);

    Time::SetTimeScale(0);
    counter->fixedSteps = 0;
    Frame(30);
    EXPECT_EQ(counter->fixedSteps, 0) << "a stopped clock runs no fixed steps";
    EXPECT_EQ(Time::deltaTime(), 0);
    EXPECT_GT(Time::unscaledTime(), 2.1f);
}

TEST_F(TimeSteps, EveryEngineStartsFromTheCreationValues) {
    Time::SetTimeScale(0);
    Frame(3);
    engine.reset();
    engine = std::make_unique<Engine>(7);
    EXPECT_EQ(Time::frameCount(), 0);
    EXPECT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Time::time(), 0);
}

}  // namespace
}  // namespace rd::test
