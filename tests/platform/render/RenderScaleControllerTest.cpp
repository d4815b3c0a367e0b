// RenderScaleController driven by made-up frame times: slow frames step down to the floor,
// room steps back up slowly, noise and hitches change nothing, and a machine at the edge
// settles instead of swinging.
#include "platform/render/RenderScaleController.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "platform/render/RenderScale.hpp"

namespace rd {
namespace {

using Controller = RenderScaleController;
constexpr double kFrame = Controller::kBudget;

// Frames of a paced game: each drawn on time unless its cost overran the budget.
struct Feed {
    Controller controller;
    std::vector<float> scales;  // after each frame
    int changes = 0;

    void Frames(int count, const std::function<double(float scale)>& cost) {
        for (int i = 0; i < count; ++i) {
            const float before = controller.scale();
            const double busy = cost(before);
            controller.AddFrame(busy, std::max(busy, kFrame));
            scales.push_back(controller.scale());
            changes += controller.scale() != before;
        }
    }
    void Frames(int count, double seconds) {
        Frames(count, [seconds](float) { return seconds; });
    }
};

TEST(RenderScaleController, NothingChangesWhileTheFirstFramesLoad) {
    Feed feed;
    feed.Frames(Controller::kWarmUpFrames, 0.2);  // shaders built, scenes loaded
    EXPECT_EQ(feed.controller.scale(), 1.0f);
    EXPECT_EQ(feed.changes, 0);
}

// Frames whose cost is all pixels, too many even at the floor.
double AllPixels(float scale) {
    return 0.1 * scale * scale;
}

TEST(RenderScaleController, ConsistentlySlowFramesStepDownToTheFloorAndNoFurther) {
    Feed feed;
    feed.Frames(Controller::kWarmUpFrames, 0.005);
    feed.Frames(Controller::kWindow, AllPixels);
    EXPECT_EQ(feed.controller.scale(), Controller::kSteps[1]) << "one step after one window";
    feed.Frames(100 * Controller::kWindow, AllPixels);
    EXPECT_EQ(feed.controller.scale(), kMinRenderScale);
    EXPECT_EQ(feed.changes, static_cast<int>(Controller::kSteps.size()) - 1)
        << "one step at a time";
    // Each step waited for a judged window after the one that settled the change before.
    int last = -1;
    for (std::size_t i = 1; i < feed.scales.size(); ++i) {
        if (feed.scales[i] == feed.scales[i - 1]) continue;
        if (last >= 0) {
            EXPECT_GE(static_cast<int>(i) - last, 2 * Controller::kWindow);
        }
        last = static_cast<int>(i);
    }
}

TEST(RenderScaleController, LateFramesCountAsSlowEvenWhenTheirWorkWasShort) {
    Controller controller;
    for (int i = 0; i < Controller::kWarmUpFrames + Controller::kWindow; ++i)
        controller.AddFrame(0.004, 2 * kFrame);  // the pixels are done elsewhere, late
    EXPECT_LT(controller.scale(), 1.0f);
}

TEST(RenderScaleController, PausesAndSingleHitchesAreNotLoad) {
    Feed feed;
    feed.Frames(Controller::kWarmUpFrames, 0.005);
    for (int i = 0; i < 200 * Controller::kWindow; ++i) {
        const bool hitch = i % 7 == 0;  // a garbage of long frames, but never most of them
        feed.controller.AddFrame(hitch ? 0.05 : 0.004, i % 500 == 0 ? 2.0 : kFrame);
    }
    EXPECT_EQ(feed.controller.scale(), 1.0f);
}

TEST(RenderScaleController, RoomStepsBackUpSlowlyToFullSize) {
    Feed feed;
    feed.Frames(Controller::kWarmUpFrames, 0.005);
    feed.Frames(30 * Controller::kWindow, AllPixels);
    ASSERT_EQ(feed.controller.scale(), kMinRenderScale);
    const std::size_t fast = feed.scales.size();
    feed.Frames(Controller::kFirstRaiseWait * Controller::kWindow - 1, 0.002);
    EXPECT_EQ(feed.controller.scale(), kMinRenderScale) << "room must last before a step up";
    feed.Frames(200 * Controller::kWindow, 0.002);
    EXPECT_EQ(feed.controller.scale(), 1.0f);
    // One step at a time, each after the wait.
    int steps = 0;
    for (std::size_t i = fast + 1; i < feed.scales.size(); ++i) {
        if (feed.scales[i] == feed.scales[i - 1]) continue;
        EXPECT_GT(feed.scales[i], feed.scales[i - 1]);
        ++steps;
    }
    EXPECT_EQ(steps, static_cast<int>(Controller::kSteps.size()) - 1);
}

// A machine whose frames cost a fixed part and a part per pixel, with a noisy clock: the
// step it settles on is kept, whatever the noise.
TEST(RenderScaleController, NoisyFramesStayOnTheirStep) {
    std::mt19937 random(3);
    std::uniform_real_distribution<double> noise(-0.003, 0.003);
    for (double perPixel : {0.004, 0.012, 0.018, 0.03}) {
        Feed feed;
        auto cost = [&](float scale) { return 0.003 + perPixel * scale * scale + noise(random); };
        feed.Frames(Controller::kWarmUpFrames + 100 * Controller::kWindow, cost);
        const int settled = feed.changes;
        const float step = feed.controller.scale();
        feed.Frames(2000 * Controller::kWindow, cost);  // 1000 seconds more
        EXPECT_EQ(feed.changes, settled) << "per pixel " << perPixel;
        EXPECT_EQ(feed.controller.scale(), step) << "per pixel " << perPixel;
        EXPECT_LE(0.003 + perPixel * step * step, Controller::kSlowShare * kFrame + 0.003)
            << "settled on a step that is too slow";
    }
}

// The busy time can hide part of a frame's cost (a software rasteriser finishing while the loop
// sleeps): a step up looks affordable and then is not. It is not tried again while the frames
// cost what they did, however long; once they are clearly cheaper, it is.
TEST(RenderScaleController, AStepUpThatFailedWaitsForCheaperFrames) {
    Feed feed;
    // Cheap-looking at 0.75, but 0.875 and up overrun the budget.
    auto heavy = [](float scale) { return scale > 0.9f ? 0.022 : scale > 0.8f ? 0.0185 : 0.004; };
    feed.Frames(Controller::kWarmUpFrames, heavy);
    feed.Frames(600 * 60, heavy);  // ten minutes
    EXPECT_EQ(feed.controller.scale(), 0.75f);
    const auto raises = [&feed](std::size_t from) {
        int count = 0;
        for (std::size_t i = from + 1; i < feed.scales.size(); ++i)
            count += feed.scales[i] > feed.scales[i - 1];
        return count;
    };
    EXPECT_EQ(raises(0), 1) << "tried once, then kept";
    EXPECT_EQ(feed.controller.raiseWait(), 2 * Controller::kFirstRaiseWait);

    // A lighter scene: everything costs less, and full size fits.
    const std::size_t lighter = feed.scales.size();
    feed.Frames(600 * 60, [](float) { return 0.0025; });
    EXPECT_EQ(feed.controller.scale(), 1.0f);
    EXPECT_EQ(raises(lighter), 2);
}

// A software rasteriser pays for the copy of the smaller picture over the window about what
// the smaller picture saves: a step that does not make the frames cheaper is taken back at once
// and not tried again; one that does is kept.
TEST(RenderScaleController, AStepDownThatSavesNothingIsTakenBack) {
    Feed feed;
    auto copyCostsAll = [](float scale) { return scale < 1 ? 0.021 : 0.02; };
    feed.Frames(Controller::kWarmUpFrames, copyCostsAll);
    feed.Frames(600 * 60, copyCostsAll);
    EXPECT_EQ(feed.controller.scale(), 1.0f);
    EXPECT_EQ(feed.changes, 2) << "down once, back once";

    Feed helped;
    auto copyCostsLittle = [](float scale) { return 0.004 + 0.016 * scale * scale; };
    helped.Frames(Controller::kWarmUpFrames + 600 * 60, copyCostsLittle);
    EXPECT_LT(helped.controller.scale(), 1.0f);
    EXPECT_LE(0.004 + 0.016 * helped.controller.scale() * helped.controller.scale(),
              Controller::kSlowShare * kFrame);
}

}  // namespace
}  // namespace rd
