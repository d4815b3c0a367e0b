// BuilderTest: a screen written with the builder, addressed by child index and by path, and
// operated the way a player does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiTestFixture.hpp"
#include "platform/core/Object.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Stands in for a menu component whose operations the buttons are bound to.
class MenuLog : public Behaviour {
  public:
    // Counts OnClick calls only and is not reset between tests, so a test compares it with a value
    // read beforehand.
    static inline int callCount = 0;  // outlives the component, unlike calls
    std::vector<std::string> calls;
    void OnClick(int value) {
        ++callCount;
        calls.push_back("OnClick(" + std::to_string(value) + ")");
    }
    void OnCommand(const std::string& command) { calls.push_back("OnCommand(" + command + ")"); }
    void Quit() { calls.push_back("Quit()"); }
};

// BuildMenu has to run first in each test: menu is null until then, and the paths the tests look
// up do not exist.
class BuilderTest : public UiTest {
  protected:
    void BuildMenu() {
        Build([&] {
            // Made before the buttons because the Bind calls below need the finished component. It
            // sits on an object of its own, outside the canvas, so destroying it leaves the
            // buttons alive.
            menu = GameObject::Create("Controller")->AddComponent<MenuLog>();
            UiNode canvas = MakeCanvas("Menu");
            UiNode settings = canvas.AddPanel("setScr");
            UiNode go = settings.AddEmpty("GO").Stretch();
            // The order of these calls sets the child indexes under GO: Music 0, SOUND 1, STEERING
            // 2, ACCELARATION 3. The test that goes by index depends on it.
            go.AddToggle("Music", true, "MUSIC").At(-200, 150);
            go.AddToggle("SOUND", false, "SOUND").At(-200, 50);
            go.AddButton("STEERING", "TOUCH").At(0, -50).OnClick(Bind(menu, &MenuLog::OnClick, 2));
            go.AddButton("ACCELARATION", "AUTO")
                .At(0, -150)
                .OnClick(Bind(menu, &MenuLog::OnCommand, "Accel"));
            settings.AddButton("Close", "X")
                .Anchor({1, 1})
                .Size(60, 60)
                .OnClick(Bind(menu, &MenuLog::OnClick, 4));
            // Added after setScr, so it draws over that panel and covers its buttons once it is
            // open. Closed() keeps it inactive until then.
            UiNode notice = canvas.AddPanel("Donot").Closed();
            notice.AddLabel("Message", "Not enough coins");
            notice.AddButton("Ok", "OK").At(0, -100).OnClick(Bind(menu, &MenuLog::Quit));
        });
    }
    MenuLog* menu = nullptr;
};

TEST_F(BuilderTest, ChildrenAreReachedByIndexAndByPathAlike) {
    BuildMenu();
    GameObject* settings = GameObject::Find("Menu/setScr");
    ASSERT_NE(settings, nullptr);
    // From setScr, Child(0) is GO, Child(2) is STEERING and the last Child(0) is that button's
    // Text, the same object the path names.
    UiNode byIndex = UiNode(settings).Child(0).Child(2).Child(0);
    UiNode byPath = UiNode(settings).Find("GO/STEERING/Text");
    ASSERT_TRUE(byPath.exists());
    EXPECT_EQ(byIndex.object(), byPath.object());
    EXPECT_EQ(byPath.Get<Text>()->text(), "TOUCH");
    // Toggles keep their structure: background, then the label.
    UiNode music = UiNode(settings).Find("GO/Music");
    EXPECT_TRUE(music.Get<Toggle>()->isOn());
    EXPECT_EQ(music.Child(0).object()->name(), "Background");
    // The checkmark is a child of the background, one level deeper than the label, which is the
    // toggle's second child.
    EXPECT_EQ(music.Child(0).Child(0).Get<Image>()->sprite(), SpriteId::Checkmark);
    EXPECT_EQ(music.Child(1).Get<Text>()->text(), "MUSIC");
    // A path that leads nowhere gives a node whose exists() is false, so callers can test for it
    // before using the node.
    EXPECT_FALSE(UiNode(settings).Find("GO/NoSuch").exists());
}

TEST_F(BuilderTest, ButtonsFoundByPathCallWhatTheyAreBoundTo) {
    BuildMenu();
    Click("Menu/setScr/GO/STEERING");
    Click("Menu/setScr/GO/ACCELARATION");
    Click("Menu/setScr/Close");
    // Compares the whole list, so it checks the order and also that no click called anything
    // twice.
    EXPECT_EQ(menu->calls,
              (std::vector<std::string>{"OnClick(2)", "OnCommand(Accel)", "OnClick(4)"}));
    // The bound argument is readable, for checks of what a scene wired up.
    auto* close = GameObject::Find("Menu/setScr/Close")->GetComponent<Button>();
    // Stops the test here if nothing is bound, because label(0) needs a first listener.
    ASSERT_EQ(close->onClick.listenerCount(), 1);
    EXPECT_EQ(close->onClick.label(0), "4");
}

TEST_F(BuilderTest, AClosedPanelOpensThroughItsAnimatorAndItsButtonsWorkWhenOpen) {
    BuildMenu();
    // GameObject::Find passes over inactive objects, so the closed notice is reached from its
    // active parent through the transform, whose Find does see it.
    GameObject* notice = GameObject::Find("Menu")->transform()->Find("Donot")->gameObject();
    EXPECT_EQ(GameObject::Find("Menu/Donot/Ok"), nullptr);  // inactive: not found
    notice->GetComponent<Animator>()->SetBool("isOpen", true);
    // 15 frames, about 0.25 s, let the opening finish before the click.
    Frame(15);
    Click("Menu/Donot/Ok");
    EXPECT_EQ(menu->calls, (std::vector<std::string>{"Quit()"}));
    // The notice covers the settings panel: its buttons are out of reach now.
    Click("Menu/setScr/Close");
    // Still only the "Quit()" from before; had the click got through, "OnClick(4)" would be the
    // second entry.
    EXPECT_EQ(menu->calls.size(), 1u);
}

TEST_F(BuilderTest, AToggleFoundByPathIsOperatedByAClick) {
    BuildMenu();
    Click("Menu/setScr/GO/SOUND");
    // SOUND is built switched off, so a single click must turn it on.
    EXPECT_TRUE(GameObject::Find("Menu/setScr/GO/SOUND")->GetComponent<Toggle>()->isOn());
}

TEST_F(BuilderTest, ACallWhoseTargetWasDestroyedDoesNothing) {
    BuildMenu();
    auto* steering = GameObject::Find("Menu/setScr/GO/STEERING")->GetComponent<Button>();
    // The total carries over from earlier tests, hence the baseline. It is used in place of calls
    // because that list goes away together with the component.
    const int before = MenuLog::callCount;
    steering->onClick.Invoke();
    EXPECT_EQ(MenuLog::callCount, before + 1);
    Object::Destroy(menu->gameObject());
    // Lets the destruction take effect, so that the second Invoke really meets a target that is
    // gone.
    Frame();
    steering->onClick.Invoke();  // must not reach the freed component
    EXPECT_EQ(MenuLog::callCount, before + 1);
}

}  // namespace
}  // namespace rd::test
