// FramePacer: game frames on the fixed clock whatever the drawing costs, by frame counts.
#include "platform/core/FramePacer.hpp"

#include <algorithm>
#include <string>

#include "EngineFixture.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/Time.hpp"

namespace rd::test {
namespace {

// Time that moves only when the loop sleeps or a drawn frame costs it.
class SettableClock final : public PaceClock {
  public:
    double now = 0;
    int sleeps = 0;
    double Now() override { return now; }
    void SleepUntil(double seconds) override {
        ++sleeps;
        now = std::max(now, seconds);
    }
};

// Counts frames and drawn frames; each drawn frame costs drawCost seconds of the clock.
class DrawingCost final : public EngineSystem {
  public:
    DrawingCost(SettableClock& clock, double drawCost) : clock_(clock), cost_(drawCost) {}
    int frames = 0;
    int drawn = 0;
    bool everyFrameOneSixtieth = true;
    void Present() override {
        ++frames;
        everyFrameOneSixtieth &= Time::unscaledDeltaTimeAsDouble() == kGameFrameSeconds;
        if (!Engine::current().drawsThisFrame()) return;
        ++drawn;
        clock_.now += cost_;
    }

  private:
    SettableClock& clock_;
    double cost_;
};

struct DrawRate {
    const char* name;
    double drawCost;          // seconds a drawn frame takes
    int gameFramesPerSecond;  // of wall time
    int drawsPerSecond;
};

void PrintTo(const DrawRate& rate, std::ostream* os) {
    *os << rate.name;
}

class PacedFrames : public EngineFixture, public ::testing::WithParamInterface<DrawRate> {};

TEST_P(PacedFrames, GameFramesKeepTheClockUntilDrawingFallsFourBehind) {
    const DrawRate rate = GetParam();
    SettableClock clock;
    auto* cost = engine->AddSystem(std::make_unique<DrawingCost>(clock, rate.drawCost));
    FramePacer pacer;
    constexpr double kSeconds = 10;
    int turns = 0;
    while (clock.now < kSeconds) {
        const int ran = RunPacedTurn(*engine, pacer, clock, nullptr, nullptr);
        EXPECT_GE(ran, 1);
        EXPECT_LE(ran, kMaxGameFramesPerDraw);
        ++turns;
    }
    EXPECT_TRUE(cost->everyFrameOneSixtieth);
    EXPECT_EQ(cost->drawn, turns);  // one drawn frame per turn: its last game frame
    EXPECT_NEAR(cost->frames, rate.gameFramesPerSecond * kSeconds, kMaxGameFramesPerDraw);
    EXPECT_NEAR(cost->drawn, rate.drawsPerSecond * kSeconds, 1);
    // A machine that draws faster than the game clock waits by sleeping, once per drawn frame.
    if (rate.drawCost < kGameFrameSeconds) {
        EXPECT_GE(clock.sleeps, cost->drawn - 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    DrawCosts, PacedFrames,
    ::testing::Values(DrawRate{"FastDisplay", 0.001, 60, 60}, DrawRate{"Sixty", 1.0 / 60, 60, 60},
                      DrawRate{"Thirty", 1.0 / 30, 60, 30}, DrawRate{"Twenty", 1.0 / 20, 60, 20},
                      DrawRate{"Fifteen", 1.0 / 15, 60, 15},
                      DrawRate{"TenSlowsTheGame", 0.1, 40, 10}),
    [](const ::testing::TestParamInfo<DrawRate>& info) { return std::string{info.param.name}; });

TEST(FramePacer, OwesOneFrameAtTheStartAndNoneBeforeTheNextIsDue) {
    FramePacer pacer;
    EXPECT_EQ(pacer.FramesDue(5.0), 1);
    EXPECT_EQ(pacer.FramesDue(5.0 + kGameFrameSeconds / 2), 0);
    EXPECT_DOUBLE_EQ(pacer.nextDue(), 5.0 + kGameFrameSeconds);
    EXPECT_EQ(pacer.FramesDue(5.0 + 3 * kGameFrameSeconds), 3);
    // A long stall (a dragged window) runs four frames and forgets the rest.
    EXPECT_EQ(pacer.FramesDue(9.0), kMaxGameFramesPerDraw);
    EXPECT_EQ(pacer.FramesDue(9.0), 0);
}

}  // namespace
}  // namespace rd::test
