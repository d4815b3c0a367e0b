// FocusNavigationTest: the keys' and the pad's focus over a screen of buttons: where it first
// shows, how arrows, Tab and the stick move it, what presses, and what it never lands on.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiTestFixture.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Records, in the frame's Update, which keys still reach the game after the interface.
class KeyProbe : public Behaviour {
  public:
    std::vector<KeyCode> watched;
    // Grows for as long as the probe lives; a test that judges one press clears it first.
    std::vector<KeyCode> seen;
    void Update() override {
        for (KeyCode key : watched) {
            if (Input::GetKeyDown(key)) seen.push_back(key);
        }
    }
};

using Names = std::vector<std::string>;

//   A       B(main)   C
//   D     [F hidden]  E
//   H off   G covered N not navigable
class FocusNavigation : public UiTest {
  protected:
    // Rows stand 150 apart and columns 300, with y pointing up, so reading order runs A, B, C, D,
    // E. The click record is left as it was: a test that builds the screen in a loop and compares
    // clicks must clear them itself.
    void BuildScreen() {
        Build([&] {
            UiNode canvas = MakeCanvas("Screen");
            const auto add = [&](const char* name, float x, float y) {
                UiNode button = canvas.AddButton(name, name).Size(160, 60).At(x, y);
                // Copies this and the pointer to the name, a string literal, and not the canvas,
                // so the callback stays valid after the building lambda has returned.
                button.OnClick(UiCall{[this, name] { clicks.push_back(name); }, name});
                return button;
            };
            add("A", -300, 150);
            add("B", 0, 150).Main();
            add("C", 300, 150);
            add("D", -300, 0);
            add("E", 300, 0);
            // Leaves a gap between D and E: down from B finds the two equally near, and left from
            // E has to pass the gap to reach D.
            add("F", 0, 0).object()->SetActive(false);
            add("H", -300, -150).Interactable(false);
            add("G", 0, -150);
            add("N", 300, -150).Navigable(false);
            // Drawn after G, over it: a click at G's centre lands on the cover.
            canvas.AddImage("Cover", "none", Color::gray()).Size(200, 100).At(0, -150);
            probe = canvas.object()->AddComponent<KeyProbe>();
            probe->watched = {KeyCode::Return, KeyCode::Space, KeyCode::LeftArrow, KeyCode::Escape,
                              KeyCode::Tab};
        });
    }
    std::string Focused() const {
        GameObject* shown = ui->navigator().shown();
        return shown ? shown->name() : "<none>";
    }
    // The tap is handled in the frame run here, so Focused and clicks already show its effect on
    // return.
    void Key(KeyCode key) {
        script->Tap(key);
        Frame();
    }
    // Feeds one frame with a fresh pad state in which only the connection and the left stick are
    // set. Calling it twice with the same value is a stick held over two frames; a zero vector
    // lets it go.
    void Pad(Vector2 stick) {
        GamepadState pad;
        pad.connected = true;
        pad.leftStick = stick;
        script->SetGamepad(pad);
        Frame();
    }

    Names clicks;
    KeyProbe* probe = nullptr;
};

TEST_F(FocusNavigation, TheFirstKeyShowsTheFocusOnTheMainButtonAndPressesNothing) {
    BuildScreen();
    EXPECT_EQ(Focused(), "<none>") << "hidden until a key is used";
    // With the focus already showing on A, Down would move to D, Return would press A and Tab
    // would go to B. Expecting A and no click for all three proves that the first key is spent on
    // showing the focus.
    for (const KeyCode first : {KeyCode::DownArrow, KeyCode::Return, KeyCode::Tab}) {
        SCOPED_TRACE(static_cast<int>(first));
        Click("Screen/A");
        clicks.clear();
        EXPECT_EQ(Focused(), "<none>") << "a click hides it";
        Key(first);
        EXPECT_EQ(Focused(), "A") << "it shows again where the click went";
        EXPECT_TRUE(clicks.empty());
    }
}

struct Walk {
    std::vector<KeyCode> keys;
    std::string end;
};

TEST_F(FocusNavigation, ArrowsAndWasdAndTheDpadMoveToTheNearestButtonThatWay) {
    // Down, Down, Up goes from B to D, stays there since H below is switched off, and ends on A.
    // Right, Down, Left goes to C, then E, then D: B is nearer to E, about 335 against 600, but
    // not in its row.
    const std::vector<Walk> walks{
        {{KeyCode::LeftArrow}, "A"},
        {{KeyCode::RightArrow}, "C"},
        {{KeyCode::DownArrow}, "D"},  // F is hidden; of two as near, the first in reading order
        {{KeyCode::LeftArrow, KeyCode::DownArrow}, "D"},
        {{KeyCode::A, KeyCode::S, KeyCode::S}, "D"},  // nothing pressable below D
        {{KeyCode::DpadRight, KeyCode::DpadDown, KeyCode::DpadLeft}, "D"},
        {{KeyCode::D, KeyCode::D, KeyCode::D}, "C"},  // no wrap at the edge
        {{KeyCode::DownArrow, KeyCode::DownArrow, KeyCode::UpArrow}, "A"},
        {{KeyCode::RightArrow, KeyCode::DownArrow, KeyCode::LeftArrow}, "D"},  // in line wins
    };
    for (const Walk& walk : walks) {
        SCOPED_TRACE(walk.end + " after " + std::to_string(walk.keys.size()) + " keys from " +
                     std::to_string(static_cast<int>(walk.keys.front())));
        BuildScreen();
        PressAt({1, 1});  // a click on nothing hides the focus the last walk left
        Release();
        Key(KeyCode::DownArrow);  // shows the focus on B
        ASSERT_EQ(Focused(), "B");
        for (KeyCode key : walk.keys)
            Key(key);
        EXPECT_EQ(Focused(), walk.end);
        EXPECT_TRUE(clicks.empty());
    }
}

TEST_F(FocusNavigation, TabVisitsEveryReachableButtonInReadingOrderAndShiftTabGoesBack) {
    BuildScreen();
    // Spent on showing the focus, so the five Tabs after it make the steps: C, D, E, then round to
    // A and B again.
    Key(KeyCode::Tab);
    Names visited{Focused()};
    for (int i = 0; i < 5; ++i) {
        Key(KeyCode::Tab);
        visited.push_back(Focused());
    }
    EXPECT_EQ(visited, (Names{"B", "C", "D", "E", "A", "B"}))
        << "never the hidden, covered, switched-off or keyless ones";
    // Shift goes down without a release, so it is still held in the frame that handles Tab, which
    // steps from B back to A.
    script->Press(KeyCode::LeftShift);
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "A");
    EXPECT_TRUE(probe->seen.empty()) << "the interface took every Tab";
}

TEST_F(FocusNavigation, ReturnSpaceAndThePadsSouthButtonPressTheFocusedButtonOnce) {
    for (const KeyCode press : {KeyCode::Return, KeyCode::Space, KeyCode::JoystickButton0}) {
        SCOPED_TRACE(static_cast<int>(press));
        BuildScreen();
        clicks.clear();
        Key(KeyCode::Tab);
        Key(KeyCode::RightArrow);
        ASSERT_EQ(Focused(), "C");
        probe->seen.clear();
        Key(press);
        EXPECT_EQ(clicks, (Names{"C"}));
        EXPECT_TRUE(probe->seen.empty()) << "the game does not act on the same press";
    }
}

TEST_F(FocusNavigation, TheStickMovesOncePerPushAndTheFocusFollowsTheScreen) {
    BuildScreen();
    Pad({0, -1});
    EXPECT_EQ(Focused(), "B") << "the first push shows it";
    // Turning the stick from down to left without passing the middle counts as a new push, and so
    // does turning it back down: B to A, then A to D.
    Pad({-1, 0});
    EXPECT_EQ(Focused(), "A");
    Pad({0, -1});
    Pad({0, -1});  // held: no second step
    EXPECT_EQ(Focused(), "D");
    Pad({0, 0});
    // E lies to the right of D, so a step taken at 0.3 would show as E.
    Pad({0.3f, 0});  // within the middle
    EXPECT_EQ(Focused(), "D");

    // The focused button goes away: the focus goes to the main one, never to the hidden.
    GameObject::Find("Screen/D")->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "B");
    GameObject::Find("Screen/B")->SetActive(false);
    Frame();
    EXPECT_EQ(Focused(), "A") << "with no main button, the first in reading order";
}

TEST_F(FocusNavigation, SteppersTakeLeftRightAndTheShoulderButtons) {
    Names steps;
    Build([&] {
        UiNode canvas = MakeCanvas("Garage");
        canvas.AddButton("Previous")
            .At(-300, 0)
            .Steps(NavStep::Previous)
            .OnClick(UiCall{[&] { steps.push_back("previous"); }, "previous"});
        canvas.AddButton("Next")
            .At(300, 0)
            .Steps(NavStep::Next)
            .OnClick(UiCall{[&] { steps.push_back("next"); }, "next"});
        canvas.AddButton("Buy").At(0, -200).Main();
        canvas.AddButton("Back").At(0, 200);
    });
    // No key has shown a focus yet. Left and JoystickButton4 press Previous, while D,
    // JoystickButton5 and DpadRight press Next, which gives the order expected below.
    for (const KeyCode key : {KeyCode::LeftArrow, KeyCode::D, KeyCode::JoystickButton4,
                              KeyCode::JoystickButton5, KeyCode::DpadRight}) {
        script->Tap(key);
        Frame();
    }
    EXPECT_EQ(steps, (Names{"previous", "next", "previous", "next", "next"}));
    EXPECT_EQ(ui->navigator().shown(), nullptr) << "stepping is no reason to show the focus";
    // The first Up shows the focus on Buy, the main button; the second moves it to Back. The
    // steppers are nearer to Buy, about 361 against 400, yet Back stands straight above.
    script->Tap(KeyCode::UpArrow);
    Frame();
    script->Tap(KeyCode::UpArrow);
    Frame();
    EXPECT_EQ(ui->navigator().shown()->name(), "Back") << "up and down still move";
}

// An advertisement over the screen: nothing behind it answers a key, and the back key reaches
// only its close, once the close shows.
TEST_F(FocusNavigation, AModalCanvasTakesEveryKeyAndTheBackKeyOnlyOnceItsCloseShows) {
    BuildScreen();
    GameObject* close = nullptr;
    int closed = 0;
    UiNode ad = MakeCanvas("Ad", 1000);
    ad.Get<Canvas>()->SetModal(true);
    UiNode dim = ad.AddImage("Dim", "none", Color::black()).Stretch();
    UiNode x = dim.AddButton("Close", "X").Anchor({1, 1}).At(-40, -40).Size(64, 64);
    x.OnClick(UiCall{[&] { ++closed; }, "close"});
    x.Get<Selectable>()->SetCancel(true);
    close = x.object();
    // With its cancel button hidden the modal canvas has nothing for Escape to press, yet must
    // still keep the key from the game.
    close->SetActive(false);
    Frame();
    for (const KeyCode key : {KeyCode::Escape, KeyCode::Tab, KeyCode::LeftArrow, KeyCode::Return,
                              KeyCode::Space, KeyCode::JoystickButton1}) {
        Key(key);
    }
    EXPECT_TRUE(probe->seen.empty()) << "no key got through to the screen behind";
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(closed, 0);
    close->SetActive(true);
    Frame();
    Key(KeyCode::Escape);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(probe->seen.empty());
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), "Close") << "the only control the keys can reach";
}

TEST_F(FocusNavigation, TheBackKeyPressesACancelButtonOnScreenAndIsTheGamesOtherwise) {
    BuildScreen();
    Key(KeyCode::Escape);
    EXPECT_EQ(probe->seen, (std::vector<KeyCode>{KeyCode::Escape})) << "no cancel: the game's";
    GameObject::Find("Screen/E")->GetComponent<Selectable>()->SetCancel(true);
    probe->seen.clear();
    // E is pressed without being focused first: the back key goes to the cancel button wherever it
    // stands on the screen.
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks, (Names{"E"}));
    EXPECT_TRUE(probe->seen.empty());
    GameObject::Find("Screen/E")->SetActive(false);
    Key(KeyCode::Escape);
    EXPECT_EQ(clicks, (Names{"E"})) << "a hidden cancel is not pressed";
    EXPECT_EQ(probe->seen, (std::vector<KeyCode>{KeyCode::Escape}));
}

// The draw list's colour of the button's own picture, at rest, under the mouse, held down and
// focused; and the frame the focus draws around it.
TEST_F(FocusNavigation, ButtonsLookDifferentAtRestHoveredPressedAndFocused) {
    BuildScreen();
    GameObject* c = GameObject::Find("Screen/C");
    const Rect rect = ScreenRectOf(c);
    // Finds C's picture as the first sprite with exactly C's rect, which passes over its
    // neighbours and the edges of the focus frame. Each call builds the draw list anew, so it sees
    // the state of that moment.
    const auto colourAt = [&] {
        for (const UiDrawItem& item : ui->BuildDrawList().items) {
            if (item.kind == UiDrawItem::Kind::Sprite && item.rect == rect) return item.color;
        }
        return Color::clear();
    };
    MoveTo({1, 1});
    const Color rest = colourAt();
    const std::size_t items = ui->BuildDrawList().items.size();
    MoveTo(rect.center());
    const Color hovered = colourAt();
    PressAt(rect.center());
    const Color pressed = colourAt();
    Release();
    MoveTo({1, 1});
    EXPECT_EQ(colourAt(), rest);
    EXPECT_NE(hovered, rest);
    EXPECT_NE(pressed, rest);
    EXPECT_NE(pressed, hovered);
    EXPECT_LT(pressed.r + pressed.g + pressed.b, rest.r + rest.g + rest.b) << "darker";

    // Whether Tab shows the focus on B, the main button, or on C, where the mouse pressed, Right
    // ends on C: from B it steps there, and at the edge it stays.
    Key(KeyCode::Tab);
    Key(KeyCode::RightArrow);
    ASSERT_EQ(Focused(), "C");
    EXPECT_NE(colourAt(), rest);
    EXPECT_EQ(ui->BuildDrawList().items.size(), items + 4) << "the four edges of the focus frame";
    // Together the edges enclose C, a few pixels out.
    const auto& all = ui->BuildDrawList().items;
    // Relies on the focus frame being drawn last: the four items at the end are its edges, and
    // their union is the outer rect.
    Rect frame = all[all.size() - 4].rect;
    for (std::size_t i = all.size() - 3; i < all.size(); ++i) {
        const Rect& e = all[i].rect;
        frame = Rect::MinMax(std::min(frame.x, e.x), std::min(frame.y, e.y),
                             std::max(frame.xMax(), e.xMax()), std::max(frame.yMax(), e.yMax()));
    }
    EXPECT_TRUE(frame.Contains(rect.min()) && frame.Contains(rect.max()));
    EXPECT_LT(frame.width, rect.width + 20);
    EXPECT_LT(frame.height, rect.height + 20);
}

}  // namespace
}  // namespace rd::test
