// Quick-start menu: stepping through the cars, the settings panel, and driving off.
#include "menus/Splash.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "FreshGame.hpp"
#include "MenuGestures.hpp"
#include "platform/Platform.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/QuickStartScene.hpp"

namespace rd {
namespace {

// Runs the quick-start menu in a real engine fed by scripted input, and checks what taps, keys and
// a gamepad do to GameShop, the showcases, the settings panel and the active scene. The
// constructor registers both scenes before loading the menu, since driving off loads the second,
// and runs one frame before it looks up splash. Input goes in through script, frames carry it to
// the menu, and results are read back from GameShop, the labels or the scene manager. script
// points into a device handed over to the engine, and splash belongs to the menu scene, so neither
// may be used after its owner is gone.
class QuickStart : public ::testing::Test, test::FreshGame {
  protected:
    QuickStart() {
        Screen::SetSize(1280, 720);
        auto source = std::make_unique<ScriptedInput>();
        // The raw pointer has to be taken before the move below, which leaves source empty.
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        SceneManager::Register(kQuickStartScene, BuildQuickStartScene);
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        SceneManager::LoadScene(kQuickStartScene);
        Frame();
        splash = GameObject::Find("QuickStart")->GetComponent<Splash>();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(1.0 / 60.0);
    }
    void Tap(const std::string& path) { test::TapButton(*engine, *script, path); }
    int ShownCar(const GameObject* showcase) const {
        // -1 means that no car is shown. If several were active, the last one in child order would
        // be reported.
        int shown = -1;
        for (Transform* car : showcase->transform()->children()) {
            if (car->gameObject()->activeSelf()) shown = car->GetSiblingIndex();
        }
        return shown;
    }
    std::string Label(const std::string& path) {
        return GameObject::Find(path)->GetComponent<Text>()->text();
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* script = nullptr;
    Splash* splash = nullptr;
};

TEST_F(QuickStart, StartsWithTheProfileAndShowsTheSelectedCarInBothShowcases) {
    ASSERT_NE(splash, nullptr);
    EXPECT_EQ(GameShop::IS().CarName.size(), 16u) << "the profile was initialised";
    EXPECT_EQ(ShownCar(splash->mShopCars), 0);
    EXPECT_EQ(ShownCar(splash->mShopCars2), 0);
}

TEST_F(QuickStart, CarsWrapAroundBothWays) {
    // With 16 cars the indices run from 0 to 15, so Previous from car 0 gives 15 and Next from 15
    // gives 0 again.
    Tap("QuickStart/Menu/Previous");
    EXPECT_EQ(GameShop::IS().CarSel, 15);
    EXPECT_EQ(ShownCar(splash->mShopCars), 15);
    EXPECT_EQ(ShownCar(splash->mShopCars2), 15);
    Tap("QuickStart/Menu/Next");
    EXPECT_EQ(GameShop::IS().CarSel, 0);
    Tap("QuickStart/Menu/Next");
    EXPECT_EQ(ShownCar(splash->mShopCars), 1);
}

// The scripted device has no accelerometer, as a desktop: the first start steers by touch, and
// tilt, still a choice, says it has no sensor to read.
TEST_F(QuickStart, TheSettingsPanelFlipsTheModesAndTheSwitches) {
    Tap("QuickStart/Menu/Settings");
    // 20 frames, a third of a second, let the panel open before its buttons are tapped; the same
    // wait at the end lets it close before Find is expected to return null.
    Frame(20);
    EXPECT_EQ(Label("QuickStart/Menu/setScr/GO/STEERING/Text"), "TOUCH");
    EXPECT_EQ(Label("QuickStart/Menu/setScr/GO/ACCELARATION/Text"), "AUTO");
    Tap("QuickStart/Menu/setScr/GO/STEERING");
    EXPECT_TRUE(GameShop::IS().isSenser);
    EXPECT_EQ(Label("QuickStart/Menu/setScr/GO/STEERING/Text"), "TILT\n(NO SENSOR)");
    Tap("QuickStart/Menu/setScr/GO/STEERING");
    EXPECT_FALSE(GameShop::IS().isSenser);
    EXPECT_EQ(Label("QuickStart/Menu/setScr/GO/STEERING/Text"), "TOUCH");
    Tap("QuickStart/Menu/setScr/GO/ACCELARATION");
    EXPECT_EQ(Label("QuickStart/Menu/setScr/GO/ACCELARATION/Text"), "MANUAL");
    Tap("QuickStart/Menu/setScr/GO/Music");
    EXPECT_FALSE(GameShop::IS().isMusic);
    Tap("QuickStart/Menu/setScr/GO/SOUND");
    EXPECT_FALSE(GameShop::IS().isSound);
    EXPECT_FALSE(splash->MusicClick->isPlaying()) << "turning sound off is itself silent";
    Tap("QuickStart/Menu/setScr/GO/Close");
    Frame(20);
    EXPECT_EQ(GameObject::Find("QuickStart/Menu/setScr"), nullptr);
}

TEST_F(QuickStart, AnUnknownCommandOnlyClicks) {
    const int car = GameShop::IS().CarSel;
    // A command number the menu does not act on still plays the click, so the sound alone is no
    // sign that something was changed.
    splash->OnClick(42);
    EXPECT_TRUE(splash->MusicClick->isPlaying());
    EXPECT_EQ(GameShop::IS().CarSel, car);
}

TEST_F(QuickStart, DriveLoadsTheDrivingSceneWithTheChosenCar) {
    Tap("QuickStart/Menu/Next");
    Tap("QuickStart/Menu/Drive");
    Frame();
    // Loading replaces the menu scene, so the choice is checked through GameShop, which outlives
    // it, and splash is left alone.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), kGamePlayScene);
    EXPECT_NE(GameObject::Find("Player"), nullptr);
    EXPECT_EQ(GameShop::IS().CarSel, 1);
}

TEST_F(QuickStart, ArrowsChooseTheCarAndReturnDrives) {
    // From car 0 the keys give 15, then 0, then 1, and the held key adds a single step to 2 over
    // 30 frames; Return must leave that choice as it is.
    script->Tap(KeyCode::LeftArrow);
    Frame();
    EXPECT_EQ(GameShop::IS().CarSel, 15) << "wraps as Previous does";
    script->Tap(KeyCode::RightArrow);
    Frame();
    script->Tap(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(GameShop::IS().CarSel, 1);
    EXPECT_EQ(ShownCar(splash->mShopCars), 1);
    script->Press(KeyCode::RightArrow);  // held down: one step, not one a frame
    Frame(30);
    script->Release(KeyCode::RightArrow);
    Frame();
    EXPECT_EQ(GameShop::IS().CarSel, 2);
    script->Tap(KeyCode::Return);
    Frame(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), kGamePlayScene);
    EXPECT_EQ(GameShop::IS().CarSel, 2);
}

TEST_F(QuickStart, APadsStickChoosesAndItsSouthButtonDrives) {
    GamepadState pad;
    pad.connected = true;
    // The stick stays pushed for 10 frames yet moves on by one car, as a held arrow key does. It
    // is centred before the button is tapped, so the drive starts with no direction held.
    pad.leftStick = {1, 0};
    script->SetGamepad(pad);
    Frame(10);
    EXPECT_EQ(GameShop::IS().CarSel, 1);
    pad.leftStick = {0, 0};
    script->SetGamepad(pad);
    Frame();
    script->Tap(KeyCode::JoystickButton0);
    Frame(2);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), kGamePlayScene);
}

TEST_F(QuickStart, EscapeClosesTheSettingsFirstThenQuits) {
    Tap("QuickStart/Menu/Settings");
    Frame(20);
    // Both keys are tapped before the same frame while the panel is open: neither the car nor the
    // scene may change.
    script->Tap(KeyCode::RightArrow);
    script->Tap(KeyCode::Return);
    Frame();
    EXPECT_EQ(GameShop::IS().CarSel, 0) << "keys do not reach the menu behind the panel";
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), kQuickStartScene);
    script->Tap(KeyCode::Escape);
    Frame(20);
    EXPECT_EQ(GameObject::Find("QuickStart/Menu/setScr"), nullptr);
    EXPECT_FALSE(Application::isQuitting());
    script->Tap(KeyCode::Escape);
    Frame();
    EXPECT_TRUE(Application::isQuitting());
    EXPECT_TRUE(engine->finished());
}

}  // namespace
}  // namespace rd
