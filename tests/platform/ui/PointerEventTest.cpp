// PointerEventTest: click versus press and release, topmost hits, blocking panels, fingers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.hpp"
#include "platform/core/Time.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Writes every event of the buttons it is bound to into one journal.
struct Journal {
    std::vector<std::string> lines;
    // The object must carry a Button. The listeners keep a pointer to this journal, so it has to
    // stay in place while the buttons can still fire; the name is copied, as the local is gone by
    // then.
    void Watch(GameObject* object) {
        auto* button = object->GetComponent<Button>();
        const std::string name = object->name();
        button->onPress.AddListener([this, name] { lines.push_back(name + ".press"); });
        button->onRelease.AddListener([this, name] { lines.push_back(name + ".release"); });
        button->onClick.AddListener([this, name] { lines.push_back(name + ".click"); });
    }
    // Returns the lines and leaves the journal empty, so each check covers only what happened
    // since the last one.
    std::vector<std::string> Take() { return std::exchange(lines, {}); }
};

using Lines = std::vector<std::string>;

class PointerEventTest : public UiTest {
  protected:
    // Places the buttons far apart and away from the screen's corner, so that the point (5, 5) the
    // tests use lies on neither.
    void BuildTwoButtons() {
        Build([&] {
            UiNode canvas = MakeCanvas();
            left = canvas.AddButton("Left", "LEFT").At(-300, 0).object();
            right = canvas.AddButton("Right", "RIGHT").At(300, 0).object();
        });
        journal.Watch(left);
        journal.Watch(right);
    }

    Journal journal;
    GameObject* left = nullptr;
    GameObject* right = nullptr;
};

TEST_F(PointerEventTest, PressAndReleaseOverTheButtonIsAClick) {
    BuildTwoButtons();
    PressAt(CentreOf(left));
    // The press is reported as soon as the pointer goes down, without waiting for the release.
    EXPECT_EQ(journal.Take(), (Lines{"Left.press"}));
    EXPECT_TRUE(left->GetComponent<Button>()->isPressed());
    Release();
    // The release comes before the click, so a listener on onClick finds the button already let
    // go.
    EXPECT_EQ(journal.Take(), (Lines{"Left.release", "Left.click"}));
}

TEST_F(PointerEventTest, ReleaseOutsideReleasesWithoutAClick) {
    BuildTwoButtons();
    PressAt(CentreOf(left));
    MoveTo({5, 5});
    Release();
    // The button still hears the release although the pointer has left it; only the click is lost.
    EXPECT_EQ(journal.Take(), (Lines{"Left.press", "Left.release"}));
}

TEST_F(PointerEventTest, ReleaseOverAnotherButtonClicksNeither) {
    BuildTwoButtons();
    PressAt(CentreOf(left));
    // Right is under the pointer at the release but was never pressed, so it gets no event.
    MoveTo(CentreOf(right));
    Release();
    // The release still goes to the pressed button, so a held control is let go.
    EXPECT_EQ(journal.Take(), (Lines{"Left.press", "Left.release"}));
}

TEST_F(PointerEventTest, PressOutsideThenReleaseOverTheButtonIsNothing) {
    BuildTwoButtons();
    PressAt({5, 5});
    MoveTo(CentreOf(left));
    Release();
    // Sliding onto a button with the pointer already down does not count as a press, so there is
    // no release to report either.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(PointerEventTest, TapWithinOneFrameStillClicks) {
    BuildTwoButtons();
    // Goes to the script directly, with no frame between down and up. At the end of the frame the
    // pointer is up again, so the events must be worked through one by one, not read from the
    // final state.
    script->PointerDown(CentreOf(right));
    script->PointerUp();
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"Right.press", "Right.release", "Right.click"}));
}

TEST_F(PointerEventTest, ANonInteractableButtonSwallowsThePointerAndIgnoresIt) {
    GameObject* below = nullptr;
    GameObject* above = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        below = canvas.AddButton("Below").object();
        // Added second in the same place, so Above covers Below.
        above = canvas.AddButton("Above").Interactable(false).object();
    });
    journal.Watch(below);
    journal.Watch(above);
    Click(above);
    // Shows two things at once: the disabled button reports nothing, and it does not let the press
    // through to Below.
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(PointerEventTest, TheTopmostWidgetGetsTheHitAndItsLabelLetsItThrough) {
    GameObject* back = nullptr;
    GameObject* front = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        // Both buttons share a centre. Back reaches 200 units to each side and Front only 50, so a
        // point 150 to the right is on Back alone.
        back = canvas.AddButton("Back", "BACK").Size(400, 100).object();
        // Later siblings draw over earlier ones.
        front = canvas.AddButton("Front", "FRONT").Size(100, 100).object();
    });
    journal.Watch(back);
    journal.Watch(front);
    Click(front);  // the centre of Front is also inside Back, and under Front's label
    EXPECT_EQ(journal.Take(), (Lines{"Front.press", "Front.release", "Front.click"}));
    PressAt(CentreOf(back) + Vector2{150, 0});  // on Back's label, beside Front
    Release();
    EXPECT_EQ(journal.Take(), (Lines{"Back.press", "Back.release", "Back.click"}));
}

TEST_F(PointerEventTest, AnOpenPanelBlocksTheButtonsBelowIt) {
    GameObject* below = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        below = canvas.AddButton("Below").object();
        // The panel is open, since Closed() is not called, and it has no button of its own; its
        // surface alone stops the press.
        canvas.AddPanel("Cover");
    });
    journal.Watch(below);
    Click(below);
    EXPECT_TRUE(journal.Take().empty());
}

TEST_F(PointerEventTest, AButtonUnderAClosingOrClosedPanelIsNeverHit) {
    GameObject* panel = nullptr;
    GameObject* inside = nullptr;
    GameObject* below = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        below = canvas.AddButton("Below").object();
        UiNode cover = canvas.AddPanel("Menu");
        panel = cover.object();
        inside = cover.AddButton("Inside").object();
    });
    journal.Watch(inside);
    journal.Watch(below);
    // Taken while the panel is open and laid out, because the same point is pressed again once the
    // panel is closing and then hidden. Below lies under it too.
    const Vector2 spot = CentreOf(inside);
    Click(inside);
    EXPECT_EQ(journal.Take(), (Lines{"Inside.press", "Inside.release", "Inside.click"}));

    panel->GetComponent<Animator>()->SetBool("isOpen", false);
    PressAt(spot);  // while closing the panel is still drawn, but takes no hits
    Release();
    // Makes sure that the press above really fell into the closing phase and not after it.
    EXPECT_TRUE(panel->activeSelf());
    EXPECT_EQ(journal.Take(), (Lines{"Below.press", "Below.release", "Below.click"}));

    // 20 frames are about a third of a second, well past the end of the closing.
    Frame(20);
    ASSERT_FALSE(panel->activeSelf());
    PressAt(spot);
    Release();
    EXPECT_EQ(journal.Take(), (Lines{"Below.press", "Below.release", "Below.click"}));
}

TEST_F(PointerEventTest, TwoFingersHoldTwoButtonsApart) {
    BuildTwoButtons();
    script->TouchDown(1, CentreOf(left));
    Frame();
    script->TouchDown(2, CentreOf(right));
    Frame();
    // The second finger's press does not end the first: there is no release of Left here.
    EXPECT_EQ(journal.Take(), (Lines{"Left.press", "Right.press"}));
    script->TouchUp(1);
    Frame();
    // Lifting the first finger clicks its own button while the second one goes on holding Right.
    EXPECT_EQ(journal.Take(), (Lines{"Left.release", "Left.click"}));
    EXPECT_TRUE(right->GetComponent<Button>()->isPressed());
    // The second finger leaves Right before it is lifted, so that button gets a release but no
    // click.
    script->TouchMove(2, {5, 5});
    Frame();
    script->TouchUp(2);
    Frame();
    EXPECT_EQ(journal.Take(), (Lines{"Right.release"}));
}

// Records in Update whether the click of this frame has already been seen.
class ClickWatcher : public Behaviour {
  public:
    // Here and in the next field, -1 stands for not yet.
    int clickedFrame = -1;
    int seenInUpdateFrame = -1;
    void Update() override {
        // Notes only the first Update after a click; the second condition keeps later frames from
        // overwriting it.
        if (clickedFrame >= 0 && seenInUpdateFrame < 0) seenInUpdateFrame = Time::frameCount();
    }
};

TEST_F(PointerEventTest, AClickIsHandledBeforeTheUpdateOfTheSameFrame) {
    ClickWatcher* watcher = nullptr;
    GameObject* button = nullptr;
    Build([&] {
        watcher = GameObject::Create("Watcher")->AddComponent<ClickWatcher>();
        button = MakeCanvas().AddButton("Go").object();
    });
    // The click runs during the frame's first step, before the frame count moves on.
    button->GetComponent<Button>()->onClick.AddListener(
        [&] { watcher->clickedFrame = Time::frameCount() + 1; });
    Click(button);
    // Without this check a click that never came would leave both fields at -1, and the comparison
    // below would pass.
    ASSERT_GE(watcher->clickedFrame, 0);
    // If the count is 7 when the click runs, the listener stores 8, and the Update of that same
    // frame then reads 8.
    EXPECT_EQ(watcher->seenInUpdateFrame, watcher->clickedFrame);
}

TEST_F(PointerEventTest, AButtonHiddenWhileHeldIsStillReleased) {
    BuildTwoButtons();
    PressAt(CentreOf(left));
    // Hidden between press and release, the button cannot be hit any more, so the release must not
    // turn into a click. It is still owed a release, or it would stay held.
    left->SetActive(false);
    Frame();
    Release();
    EXPECT_EQ(journal.Take(), (Lines{"Left.press", "Left.release"}));
}

}  // namespace
}  // namespace rd::test
