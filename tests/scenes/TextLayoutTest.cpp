// Every text of every screen, at four screen shapes, clear of what it must not touch.
//
// Each test builds one of the game's scenes and walks its screens as a player meets them, with
// the longest values a profile shows (six-digit coins, a full nickname, four- and six-digit
// scores). At every stop it lays the canvases out at 1280 × 720, 1920 × 1080, 1024 × 768 and a
// phone's 2532 × 1170, and judges every visible text by the rule in TextOverlap.hpp: a text sits
// inside its own ground (button, plate, card, panel) and stays inside it and the screen, and its
// measured ink touches no other element that shows, whether beside it, under a see-through panel
// or over it. The walk reads the object tree, not a list of texts, so a text added to any of
// these screens is judged too.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "FreshGame.hpp"
#include "TextOverlap.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "menus/IAPScreen.hpp"
#include "menus/UpgradeCars.hpp"
#include "online/DeviceLoginPanel.hpp"
#include "online/FacebookAuth.hpp"
#include "online/NickName.hpp"
#include "platform/Platform.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"
#include "scenes/QuickStartScene.hpp"
#include "scenes/SceneCatalog.hpp"
#include "scenes/SignInScene.hpp"

namespace rd::test {
namespace {

struct ScreenSize {
    int width;
    int height;
};
constexpr ScreenSize kSizes[] = {{1280, 720}, {1920, 1080}, {1024, 768}, {2532, 1170}};

// One place on the way through a scene: how to get there from the stop before.
struct Stop {
    const char* name;
    std::function<void()> reach;
    int settleFrames = 60;  // long enough for any panel's opening and late texts
};

class TextLayoutTest : public ::testing::Test, FreshGame {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    TextLayoutTest() {
        Clock::Freeze(638'500'000'000'000'000);
        Screen::SetSize(1280, 720);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        ui = engine->GetSystem<UiSystem>();
        RegisterGameScenes();
    }
    ~TextLayoutTest() override { Clock::Reset(); }

    // A guest with the widest values the screens show.
    static void RichGuest() {
        PlayerPrefs::SetString("LoginMode", "Guest");
        PlayerPrefs::SetString(stored::kPlayerNickName.name, std::string(kNickNameLimit, 'W'));
        GameShop& shop = GameShop::IS();
        shop.InitShop();
        shop.mTotalCoins = 100000;
        shop.mTotalDiamonds = 10000;
        shop.Save();
    }

    void Load(const char* scene) {
        ASSERT_TRUE(SceneManager::LoadScene(scene));
        Frame(2);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
    void Tap(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        ASSERT_NE(object, nullptr) << "nothing shown at " << path;
        ui->layout().Run();
        script->PointerDown(object->GetComponent<RectTransform>()->screenRect().center());
        Frame();
        script->PointerUp();
        Frame();
    }
    template <class T>
    static T& On(const char* path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        T* component = object ? object->GetComponent<T>() : nullptr;
        if (!component) throw std::runtime_error(std::string("no component at ") + path);
        return *component;
    }

    // Goes through the stops in order and judges the screen at each, at every size.
    void Walk(const std::vector<Stop>& stops) {
        for (const Stop& stop : stops) {
            stop.reach();
            Frame(stop.settleFrames);
            for (const ScreenSize& size : kSizes) {
                Screen::SetSize(size.width, size.height);
                ui->layout().Run();
                for (const std::string& fault : TextLayoutFaults(ui->layout())) {
                    ADD_FAILURE() << stop.name << " at " << size.width << "x" << size.height << ": "
                                  << fault;
                }
            }
            Screen::SetSize(1280, 720);
        }
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(7);
    ScriptedInput* script = nullptr;
    UiSystem* ui = nullptr;
};

TEST_F(TextLayoutTest, SignInScreens) {
    Load(kSignInScene);
    Walk({
        {"the sign-in card",
         [&] { On<FacebookAuth>(kSignInScene).debug->SetText("User Cancelled login"); }},
        {"the nickname card", [&] { Tap("SignIn/Login/Card/Guest"); }},
        {"the other-device sign-in",
         [&] {
             auto& device = On<DeviceLoginPanel>(kSignInScene);
             device.SetEnabled(false);  // shown as the social login's prompt would show it
             device.Address->SetText("https://www.facebook.com/device");
             device.UserCode->SetText("ABCD-EFGH");
             device.Panel->SetActive(true);
         }},
    });
}

TEST_F(TextLayoutTest, MenuScreens) {
    RichGuest();
    Load(kGameUiScene);
    GameUi& menu = On<GameUi>(kGameUiScene);
    UpgradeCars& upgrades = On<UpgradeCars>(kGameUiScene);
    IAPScreen& store = On<IAPScreen>(kGameUiScene);
    const auto screen = [&menu](Scr s) { return [&menu, s] { menu.setScreen(s); }; };
    const UpgradeParameter first = UpgradeCars::Parameters().front().id;
    GameShop& shop = GameShop::IS();
    Walk({
        {"the main menu", screen(Scr::MenuScr)},
        {"the settings", screen(Scr::SettingScr)},
        {"the game modes", screen(Scr::GameModeScr)},
        {"the city selection", screen(Scr::GameLocScr)},
        {"the welcome board", screen(Scr::WelcomeScr)},
        {"the city map", screen(Scr::CityMapScr)},
        {"a locked level's message", [&] { menu.OnClickLevel(10); }},
        {"the missions of a level",
         [&] {
             menu.HideNotEnoughCoinsDiamondsPanel();
             menu.OnClickLevel(1);
         }},
        {"the loading screen", screen(Scr::GameLoading)},
        {"the exit question", screen(Scr::GameBitCoin)},
        {"the fuel overlay", screen(Scr::FuelInfoScr)},
        {"the fuel overlay with no videos left",
         [&] { shop.AdsRemainingToWatchForFuelInFourHours = 0; }},
        {"the store's coins", screen(Scr::GameInAppScr)},
        {"the store's coins with no videos left",
         [&] {
             shop.AdsRemainingToWatchForCoins = 0;
             IAPScreen::lastTimeLastAdFinished = Clock::Now();
         }},
        {"the store's diamonds", [&] { store.OnBuyDiamondsClicked(); }},
        {"the store's cities", [&] { store.OnBuyCityClicked(); }},
        {"the store's diamonds message",
         [&] {
             shop.mTotalDiamonds = 0;
             store.UnlockCity01();
         }},
        {"the garage",
         [&] {
             store.HideNotEnoughDiamondsPanel();
             shop.mTotalDiamonds = 10000;
             menu.setScreen(Scr::ShopScr);
         }},
        {"a locked vehicle's message",
         [&] {
             menu.SelectCar(-1);  // the last vehicle, in the last city
             menu.BuyCar();
         }},
        {"an upgrade's timer",
         [&] {
             menu.HideNotEnoughCoinsDiamondsPanel();
             menu.SelectCar(1);
             upgrades.StartTimer(first);
         }},
        {"an upgrade's diamonds message",
         [&] {
             shop.mTotalDiamonds = 0;
             upgrades.UpgradeNow();
         }},
        {"an upgrade done",
         [&] {
             upgrades.HideNotEnoughDiamondsToUpgradeNowPanel();
             shop.mTotalDiamonds = 10000;
             upgrades.UpgradeNow();
         }},
        {"an upgrade without the coins",
         [&] {
             upgrades.HideUpgradeInfoPanel();
             shop.mTotalCoins = 0;
             Frame(30);
             upgrades.StartTimer(first);
         }},
    });
}

TEST_F(TextLayoutTest, DrivingScreens) {
    RichGuest();
    GameShop::IS().isAuto = false;  // the pedals and the steering buttons on screen
    GameShop::IS().isSenser = false;
    Load(kGamePlayScene);
    GamePlayUI& run = On<GamePlayUI>("GamePlayCanvas");
    using Over = GamePlayUI::GameOverButton;
    using Pause = GamePlayUI::PauseButton;
    const auto code = [](auto button) { return GamePlayUI::Code(button); };
    Walk({
        {"the start screen", [] {}},
        {"driving", [&] { Tap("GamePlayCanvas/StartPanel/Start"); }},
        // The bonus shows for a second after the near miss.
        {"a near miss by a four-digit score",
         [&] {
             M::mScore = 1900;
             Frame(90);
             M::mScore += 100;
         },
         2},
        {"two near misses by a six-digit score",
         [&] {
             M::mScore = 99900;
             Frame(90);
             M::mScore += 200;
         },
         2},
        {"the pause menu", [&] { run.GameOverClick(code(Over::Pause)); }},
        {"the run's settings", [&] { run.GamePauseClick(code(Pause::Settings)); }},
        {"a crash's resume offer",
         [&] {
             run.GameSettingClick(GamePlayUI::Code(GamePlayUI::SettingsButton::Close));
             run.GamePauseClick(code(Pause::Continue));
             Frame(5);
             GameShop::IS().mTotalCoins = 0;
             Player::CrashNumber = 1;
             Player::isPlayerCrashed = true;
             Frame(5);
         }},
        {"a resume without the coins", [&] { run.GamePauseClick(code(Pause::Continue)); }},
        {"a lost run",
         [&] {
             run.HideCoinsNotAvailable();
             run.TimeValue = 0;
             run.ShowGameOverScreen();
         }},
        {"a won run",
         [&] {
             run.GameOverClick(code(Over::PlayAgain));
             Frame(5);
             M::mDistance = LevelParameters::AccidentPointDistance;
             Frame(5);
         }},
    });
}

TEST_F(TextLayoutTest, QuickStartScreens) {
    Load(kQuickStartScene);
    Walk({
        {"the quick start", [] {}},
        {"its settings", [&] { Tap("QuickStart/Menu/Settings"); }},
        {"its road warning",
         [&] {
             GameObject::Find("QuickStart/Menu/setScr")->SetActive(false);
             GameObject::Find("QuickStart/Menu")
                 ->transform()
                 ->Find("Donot")
                 ->gameObject()
                 ->SetActive(true);
         }},
    });
}

}  // namespace
}  // namespace rd::test
