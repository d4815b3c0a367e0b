// End to end without a pointer: the way the automatic driver takes by clicks (sign-in as a guest
// with a nickname, PLAY, the city, its map, the level, START, a run, OK, the garage, back, exit
// with its question), taken once by the keyboard alone and once by the gamepad alone.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "AutoplaySupport.hpp"
#include "menus/GameUi.hpp"
#include "platform/input/Input.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/InputField.hpp"
#include "platform/ui/RectTransform.hpp"
#include "profile/GameShop.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

// What a player presses to move, press and go back, on one device.
struct Hands {
    const char* name;
    KeyCode up, down, left, right, press, back;
    bool pad;  // types the nickname on the keys on screen
};

const Hands kKeyboard{"keyboard",          KeyCode::UpArrow, KeyCode::DownArrow, KeyCode::LeftArrow,
                      KeyCode::RightArrow, KeyCode::Return,  KeyCode::Escape,    false};
const Hands kPad{
    "gamepad",          KeyCode::DpadUp,          KeyCode::DpadDown,        KeyCode::DpadLeft,
    KeyCode::DpadRight, KeyCode::JoystickButton0, KeyCode::JoystickButton1, true};

void PrintTo(const Hands& hands, std::ostream* out) {
    *out << hands.name;
}

class KeysAndPad : public DrivenSession, public ::testing::WithParamInterface<Hands> {
  protected:
    KeysAndPad() : DrivenSession("SignIn") { PlayerPrefs::DeleteKey("LoginMode"); }

    const Hands& hands() const { return GetParam(); }
    GameObject* Focused() const { return engine->GetSystem<UiSystem>()->navigator().shown(); }
    std::string FocusedName() const { return Focused() ? Focused()->name() : "<none>"; }
    // One key, then the frames it takes; the focus is never on something a click could not
    // reach.
    void Key(KeyCode key, int frames = 1) {
        input->Tap(key);
        Frames(frames);
        if (GameObject* focused = Focused()) {
            ui().layout().Run();
            EXPECT_TRUE(ui().layout().ClickReaches(*focused)) << focused->name();
        }
    }
    // Waits for an object to be on screen and settled (panels open in a few frames).
    bool WaitFor(const std::string& path, int frames = 120) {
        for (int i = 0; i < frames; ++i) {
            GameObject* object = GameObject::Find(path);
            if (object && object->activeInHierarchy()) {
                Frames(40);
                return true;
            }
            Frames(1);
        }
        return false;
    }
    // Moves the focus to the object at path as a player would: the direction it lies in, the
    // longer way first, until it has the focus. A first key only shows the focus.
    bool FocusOn(const std::string& path) {
        GameObject* target = GameObject::Find(path);
        if (!target) return false;
        if (!Focused()) Key(hands().down);
        for (int step = 0; step < 30 && Focused() && Focused() != target; ++step) {
            ui().layout().Run();
            const Vector2 here = Focused()->GetComponent<RectTransform>()->screenRect().center();
            const Vector2 there = target->GetComponent<RectTransform>()->screenRect().center();
            const Vector2 d = there - here;
            const bool across = std::abs(d.x) > std::abs(d.y);
            GameObject* before = Focused();
            Key(across ? (d.x > 0 ? hands().right : hands().left)
                       : (d.y > 0 ? hands().up : hands().down));
            if (Focused() == before) {  // nothing that way: try the other axis
                Key(across ? (d.y > 0 ? hands().up : hands().down)
                           : (d.x > 0 ? hands().right : hands().left));
            }
        }
        return Focused() == target;
    }
    // Focuses the object and presses it; a first press only shows the focus.
    void PressOn(const std::string& path) {
        ASSERT_TRUE(FocusOn(path)) << "no way to " << path << " from " << FocusedName();
        Key(hands().press, 2);
    }
    UiSystem& ui() const { return *engine->GetSystem<UiSystem>(); }
};

TEST_P(KeysAndPad, TheDriversWayFromSignInToExitWithoutAPointer) {
    // Sign-in: the focus shows on PLAY AS GUEST, the main button of the card.
    ASSERT_TRUE(WaitFor("SignIn/Login/Card/Guest"));
    Key(hands().press);
    EXPECT_EQ(FocusedName(), "Guest") << "the first press shows the focus";
    Key(hands().press, 2);
    ASSERT_TRUE(WaitFor("SignIn/EnterNickName/Card/NickName"));
    auto* field =
        GameObject::Find("SignIn/EnterNickName/Card/NickName")->GetComponent<InputField>();
    const std::string count = "SignIn/EnterNickName/Card/Count";
    EXPECT_EQ(TextAt(count), "0/16");
    if (hands().pad) {
        for (const char* key : {"Row1/R", "Row2/D", "Row0/7", "Row3/Delete", "Row0/8"})
            PressOn(std::string("SignIn/EnterNickName/Card/Keyboard/") + key);
        EXPECT_EQ(field->text(), "RD8") << "typed on the keys on screen";
        EXPECT_EQ(TextAt(count), "3/16");
        PressOn("SignIn/EnterNickName/Card/Start");
    } else {
        input->Type("Rescuer");
        Frames(1);
        EXPECT_EQ(TextAt(count), "7/16");
        input->Type("\n");      // the window's Return types a line break as it goes down
        Key(hands().press, 2);  // Return in the field starts
    }
    ASSERT_TRUE(WaitFor("GameUi/MainMenu/Play", 300)) << "the menu after the nickname";
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNickName"), hands().pad ? "RD8" : "Rescuer");

    // PLAY, the city, its welcome board, the map, level 1, START.
    ASSERT_EQ(GameUi::GameScr, Scr::MenuScr);
    PressOn("GameUi/MainMenu/Play");
    EXPECT_EQ(GameUi::GameScr, Scr::GameLocScr);
    ASSERT_TRUE(WaitFor("GameUi/CitySelection/Cards/Row/City0/Button"));
    PressOn("GameUi/CitySelection/Cards/Row/City0/Button");
    EXPECT_EQ(GameUi::GameScr, Scr::WelcomeScr);
    Frames(40);
    PressOn("GameUi/Welcome/Board/Go");
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
    Frames(40);
    PressOn("GameUi/CityMap/Levels/Level1");
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr);
    Frames(40);
    PressOn("GameUi/Missions/Start");
    EXPECT_EQ(GameUi::GameScr, Scr::GameLoading);

    // The run: START by the keys, the driving by the automatic driver, the result's OK.
    ASSERT_TRUE(WaitFor("GamePlayCanvas/StartPanel/Start", 600));
    PressOn("GamePlayCanvas/StartPanel/Start");
    ASSERT_NE(run(), nullptr);
    EXPECT_FALSE(run()->StartPanel->activeSelf()) << "START pressed";
    ASSERT_TRUE(DriveUntil([&] { return run() && run()->GameOverScreenShown; }, 60 * 60 * 3));
    input->ReleaseAllKeys();
    Frames(60);
    EXPECT_EQ(Focused(), nullptr) << "hidden after a run: a siren key cannot leave the result";
    PressOn("GamePlayCanvas/GameOverPanel/Result/Main");
    ASSERT_TRUE(WaitFor("GameUi/CityMap", 600)) << "a won run comes back to the map";

    // The garage: the arrows step the cars; back, and back to the exit question.
    Key(hands().back, 40);
    ASSERT_EQ(GameUi::GameScr, Scr::MenuScr);
    PressOn("GameUi/MainMenu/Garage");
    ASSERT_EQ(GameUi::GameScr, Scr::ShopScr);
    Frames(40);
    const int car = GameShop::IS().CarSel;
    Key(hands().right);
    EXPECT_EQ(GameShop::IS().CarSel, car + 1);
    Key(hands().pad ? KeyCode::JoystickButton4 : hands().left);
    EXPECT_EQ(GameShop::IS().CarSel, car);
    Key(hands().back, 40);
    EXPECT_EQ(GameUi::GameScr, Scr::MenuScr);
    Key(hands().back, 40);
    ASSERT_EQ(GameUi::GameScr, Scr::GameBitCoin) << "the exit question";
    EXPECT_EQ(FocusedName(), "No") << "the safe answer first";
    PressOn("GameUi/Exit/Card/Yes");
    EXPECT_TRUE(Application::isQuitting());
}

INSTANTIATE_TEST_SUITE_P(Hands, KeysAndPad, ::testing::Values(kKeyboard, kPad),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd::test
