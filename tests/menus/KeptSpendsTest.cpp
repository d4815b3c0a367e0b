// What a player spends or earns is kept however the game is left: a run left by MAIN MENU (the
// menu rebuilds the profile from the store), or the window closed, then the game started again.
#include <gtest/gtest.h>

#include <memory>

#include "MenuFixture.hpp"
#include "StoreTestSupport.hpp"
#include "gameplay/Player.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

class KeptSpends : public MenuFixture {
  protected:
    KeptSpends() { InstallPreferenceStore(*engine, folder.path()); }

    void OpenWithCoins(int coins) {
        PrepareGuestProfile();
        GameShop::IS().mTotalCoins = coins;
        GameShop::IS().mTotalFuel = 2;
        StoreProfile();
        Open();
    }
    // From the missions screen into a run, past its start screen.
    void DriveARun() {
        GoTo(Scr::MissionsScr);
        Tap("GameUi/Missions/Start");
        Frame(60 * 3 + 5);
        ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
        Frame();
        Tap("GamePlayCanvas/StartPanel/Start");
    }
    // The first crash of the run, as the vehicle reports it, and its offer paid: 25 coins.
    void CrashAndPayToResume() {
        Player::isPlayerCrashed = true;
        Player::CrashNumber += 1;
        Frame(20);
        Tap("GamePlayCanvas/PauseMenu/Continue");
        ASSERT_EQ(GameUi::GameScr, Scr::GamePlayScr) << "resumed";
    }
    // The window's close: the engine quits as the window loop asks it to, the store is written,
    // and the game starts again on the same data folder, in the menu.
    void CloseTheWindowAndStartAgain() {
        Application::Quit();
        Frame();
        ASSERT_TRUE(engine->finished());
        GameShop::IS().mTotalCoins = -7;  // what a profile never saved would leave in memory
        GameShop::IS().mTotalFuel = -7;
        engine.reset();
        engine = std::make_unique<Engine>(5);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        InstallPreferenceStore(*engine, folder.path());
        SceneManager::Register(kGameUiScene, BuildGameUiScene);
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        Open();
    }

    test::TempFolder folder{"kept-spends"};
};

TEST_F(KeptSpends, AResumePaidForIsKeptWhenTheRunIsLeftByMainMenu) {
    OpenWithCoins(1000);
    ASSERT_NO_FATAL_FAILURE(DriveARun());
    ASSERT_NO_FATAL_FAILURE(CrashAndPayToResume());
    EXPECT_EQ(GameShop::IS().mTotalCoins, 975);
    Frame(125);  // the pause button is back two seconds after the resume
    Tap("GamePlayCanvas/Controls/Pause");
    Frame(20);
    Tap("GamePlayCanvas/PauseMenu/Menu");
    Frame(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GameUi");
    EXPECT_EQ(GameShop::IS().mTotalCoins, 975) << "the menu read back the coins after paying";
}

TEST_F(KeptSpends, AResumePaidForIsKeptWhenTheWindowIsClosedDuringTheRun) {
    OpenWithCoins(1000);
    ASSERT_NO_FATAL_FAILURE(DriveARun());
    ASSERT_NO_FATAL_FAILURE(CrashAndPayToResume());
    ASSERT_NO_FATAL_FAILURE(CloseTheWindowAndStartAgain());
    EXPECT_EQ(GameShop::IS().mTotalCoins, 975);
}

TEST_F(KeptSpends, ABottleBoughtIsKeptWhenTheWindowIsClosed) {
    OpenWithCoins(1000);
    GoTo(Scr::CityMapScr);
    Tap("GameUi/TopBar/Fuel");
    Settle();
    Tap("GameUi/FuelInfo/Card/OneBottle/Buy");
    ASSERT_EQ(GameShop::IS().mTotalFuel, 3);
    ASSERT_NO_FATAL_FAILURE(CloseTheWindowAndStartAgain());
    EXPECT_EQ(GameShop::IS().mTotalCoins, 800);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 3);
}

// The close saves the profile as "exit" does, whatever the menu held when it came.
TEST_F(KeptSpends, TheWindowsCloseSavesTheMenusProfileAsExitDoes) {
    OpenWithCoins(1000);
    GameShop::IS().mTotalCoins = 4321;  // a change no screen has saved yet
    GameShop::IS().mTotalFuel = 4;
    ASSERT_NO_FATAL_FAILURE(CloseTheWindowAndStartAgain());
    EXPECT_EQ(GameShop::IS().mTotalCoins, 4321);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 4);
}

}  // namespace
}  // namespace rd
