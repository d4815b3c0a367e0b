// AnimationTest: "isOpen" opening and closing panels, and the pulse and appearance clips.
#include <gtest/gtest.h>

#include "UiTestFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Animation.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Steps a small UI scene frame by frame and checks how scale, openness and active state follow
// Animator and Animation. SetBool and Play take effect at once, before any frame, and Frame then
// moves the animation on; the counts assume 60 frames a second, so 6 are 0.1 s. The panel tests
// share two pointers that stay null until the scene is built, so building comes first in each.
class AnimatorTest : public UiTest {
  protected:
    // Builds a panel that starts inactive. The Star image inside gives the draw list something
    // whose alpha shows the panel's fade.
    void BuildClosedPanel() {
        Build([&] {
            UiNode canvas = MakeCanvas();
            UiNode menu = canvas.AddPanel("Menu").Closed();
            panel = menu.object();
            menu.AddImage("Star", "star");
        });
        animator = panel->GetComponent<Animator>();
    }
    float Scale() const { return panel->transform()->localScale().x; }

    GameObject* panel = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, OpeningActivatesAtOnceAndGrowsToFullSizeInAboutAFifthOfASecond) {
    BuildClosedPanel();
    animator->SetBool("isOpen", true);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_TRUE(animator->GetBool("isOpen"));
    EXPECT_NEAR(Scale(), Animator::kClosedScale, 1e-5f);
    Frame(6);  // 0.1 s
    // 0.1 s is half of the fifth of a second, so openness should be near 0.5; the wide limits do
    // not demand a strictly linear course.
    EXPECT_GT(animator->openness(), 0.3f);
    EXPECT_LT(animator->openness(), 0.7f);
    EXPECT_GT(Scale(), Animator::kClosedScale);
    EXPECT_LT(Scale(), 1.0f);
    // Half open is half faded: the panel's star draws at that alpha.
    const auto& items = ui->BuildDrawList().items;
    ASSERT_FALSE(items.empty());
    EXPECT_NEAR(items.back().color.a, animator->openness(), 0.02f);
    // 13 frames in all, about 0.217 s, just past the full duration.
    Frame(7);
    EXPECT_FLOAT_EQ(animator->openness(), 1);
    EXPECT_FLOAT_EQ(Scale(), 1);
    EXPECT_FALSE(animator->isOpening());
}

TEST_F(AnimatorTest, ClosingPlaysOutThenDeactivates) {
    BuildClosedPanel();
    animator->SetBool("isOpen", true);
    Frame(15);
    animator->SetBool("isOpen", false);
    EXPECT_TRUE(animator->isClosing());
    Frame(6);
    // The panel must stay active while it shrinks, or the closing would not be seen.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_LT(Scale(), 1.0f);
    Frame(7);
    EXPECT_FALSE(panel->activeSelf());
    EXPECT_FALSE(animator->GetBool("isOpen"));
}

TEST_F(AnimatorTest, MenusAnimateWhileTheGameIsPaused) {
    BuildClosedPanel();
    Time::SetTimeScale(0);
    animator->SetBool("isOpen", true);
    // Frames still complete the animation at time scale 0, so the animator must run on unscaled
    // time.
    Frame(13);
    EXPECT_FLOAT_EQ(animator->openness(), 1);
    animator->SetBool("isOpen", false);
    Frame(13);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnimatorTest, ReopeningWhileClosingTurnsBackWithoutHiding) {
    BuildClosedPanel();
    animator->SetBool("isOpen", true);
    Frame(15);
    animator->SetBool("isOpen", false);
    Frame(5);
    const float partly = animator->openness();
    animator->SetBool("isOpen", true);
    EXPECT_TRUE(animator->isOpening());
    Frame(1);
    // Opening goes on from the openness reached; a restart from closed would fall below partly
    // after one frame.
    EXPECT_GT(animator->openness(), partly);
    Frame(15);
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_FLOAT_EQ(animator->openness(), 1);
}

TEST_F(AnimatorTest, APanelShownOrHiddenDirectlyCountsAsOpenOrClosed) {
    BuildClosedPanel();
    panel->SetActive(true);
    // SetBool was not called here: the animator takes its state from the panel being shown, at
    // full size and without a frame passing.
    EXPECT_TRUE(animator->GetBool("isOpen"));
    EXPECT_FLOAT_EQ(Scale(), 1);
    panel->SetActive(false);
    EXPECT_FALSE(animator->GetBool("isOpen"));
    // Opening after a direct hide plays the whole animation again.
    animator->SetBool("isOpen", true);
    EXPECT_TRUE(animator->isOpening());
}

TEST_F(AnimatorTest, ClosingUnderAHiddenParentHidesAtOnce) {
    GameObject* holder = nullptr;
    Build([&] {
        UiNode screen = MakeCanvas().AddEmpty("Screen");
        holder = screen.object();
        panel = screen.AddPanel("Inner").object();
    });
    animator = panel->GetComponent<Animator>();
    holder->SetActive(false);
    // No frame follows, so the panel must be hidden within this call.
    animator->SetBool("isOpen", false);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(AnimatorTest, OtherParametersAreKeptAndAnimateNothing) {
    BuildClosedPanel();
    EXPECT_FALSE(animator->GetBool("isBlinking"));
    animator->SetBool("isBlinking", true);
    EXPECT_TRUE(animator->GetBool("isBlinking"));
    EXPECT_FALSE(panel->activeSelf());
}

class AnimationTest : public UiTest {
  protected:
    Animation* MakeAnimated(Animation::Clip clip) {
        GameObject* object = nullptr;
        Build([&] { object = MakeCanvas().AddImage("Level", "star").object(); });
        return object->AddComponent<Animation>(clip);
    }
};

TEST_F(AnimationTest, AppearGrowsFromNothingOnceAndStops) {
    Animation* animation = MakeAnimated(Animation::Clip::Appear);
    animation->Play();
    EXPECT_TRUE(animation->isPlaying());
    // Zero before the first frame, so the image does not flash at full size.
    EXPECT_FLOAT_EQ(animation->transform()->localScale().x, 0);
    Frame(1);
    const float early = animation->transform()->localScale().x;
    EXPECT_GT(early, 0);
    Frame(30);
    EXPECT_FALSE(animation->isPlaying());
    EXPECT_FLOAT_EQ(animation->transform()->localScale().x, 1);
}

TEST_F(AnimationTest, PulseLoopsUntilStoppedAndStopRestoresFullSize) {
    Animation* animation = MakeAnimated(Animation::Clip::Pulse);
    EXPECT_FALSE(animation->isPlaying());
    animation->Play();
    // Both start outside the expected swing, so the first sample replaces them.
    float smallest = 2;
    float largest = 0;
    // 180 frames are 3 s; still playing after that long shows that the clip loops.
    for (int i = 0; i < 180; ++i) {
        Frame();
        const float s = animation->transform()->localScale().x;
        smallest = std::min(smallest, s);
        largest = std::max(largest, s);
    }
    EXPECT_TRUE(animation->isPlaying());
    EXPECT_LT(smallest, 0.95f);
    EXPECT_GT(largest, 1.05f);
    animation->Stop();
    EXPECT_FALSE(animation->isPlaying());
    // Stop may come anywhere in the swing, so the exact 1 shows a reset rather than luck.
    EXPECT_FLOAT_EQ(animation->transform()->localScale().x, 1);
}

TEST_F(AnimationTest, PlayAutomaticallyStartsWhenTheObjectIsShown) {
    GameObject* object = nullptr;
    Build([&] {
        UiNode reward = MakeCanvas().AddImage("Reward", "coin").Closed();
        object = reward.object();
        // The true asks for automatic play, but the object is hidden, so nothing starts until
        // SetActive.
        reward.object()->AddComponent<Animation>(Animation::Clip::Appear, true);
    });
    auto* animation = object->GetComponent<Animation>();
    EXPECT_FALSE(animation->isPlaying());
    object->SetActive(true);
    EXPECT_TRUE(animation->isPlaying());
}

}  // namespace
}  // namespace rd::test
