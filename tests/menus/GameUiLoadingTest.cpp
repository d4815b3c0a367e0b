// Starting a run: the loading bar, the held-back switch, the chosen car, and the way back.
#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Image.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

using GameUiLoading = MenuFixture;

// A missing bar gives -1, a value that cannot equal the full bar's 1, so the exact check fails
// instead of reading through a null pointer.
float BarFill() {
    GameObject* fill = GameObject::Find("GameUi/Loading/BarFrame/Fill");
    return fill ? fill->GetComponent<Image>()->fillAmount() : -1;
}

TEST_F(GameUiLoading, TheBarIsFullAtThe201stPhysicsStepAndStopsThere) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::MissionsScr);
    menu->setScreen(Scr::GameLoading);
    // The count of 201 has to begin from zero, whatever the progress held before. The steps are
    // then called by hand, one at a time, so no frame timing can add or drop one.
    menu->LoadingProgressValue = 0;
    for (int step = 1; step <= 200; ++step)
        menu->FixedUpdate();
    EXPECT_LT(menu->LoadingProgressValue, 1.0f);
    EXPECT_LT(BarFill(), 1.0f);
    menu->FixedUpdate();
    // The stored progress ends at 1.1 while the image shows 1, so the two are checked apart. One
    // step more must leave 1.1 as it is, which shows that the counting has stopped.
    EXPECT_FLOAT_EQ(menu->LoadingProgressValue, 1.1f) << "the 201st step reaches 1";
    EXPECT_FLOAT_EQ(BarFill(), 1.0f);
    menu->FixedUpdate();
    EXPECT_FLOAT_EQ(menu->LoadingProgressValue, 1.1f);
}

TEST_F(GameUiLoading, TheBarFillsOnlyOnTheLoadingScreen) {
    PrepareGuestProfile();
    Open();
    // Thirty frames are half a second, about 25 physics steps, which would show in the progress if
    // the main menu moved it too.
    Frame(30);
    EXPECT_EQ(menu->LoadingProgressValue, 0.0f);
}

TEST_F(GameUiLoading, StartShowsTheLoadingScreenForThreeSecondsThenDrivesTheChosenCar) {
    PrepareGuestProfile();
    GameShop::IS().CarSel = 6;
    StoreProfile();
    Open();
    GoTo(Scr::MissionsScr);
    Tap("GameUi/Missions/Start");
    EXPECT_EQ(GameUi::GameScr, Scr::GameLoading);
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    // The load has begun but may not activate yet, which keeps the menu scene alive under the
    // loading screen.
    ASSERT_NE(menu->asysc, nullptr);
    EXPECT_FALSE(menu->asysc->allowSceneActivation);
    // This stops at frame 170, ten short of three seconds. The 20 frames further down lead to
    // frame 190, so the switch has to fall between the two.
    Frame(60 * 3 - 10);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GameUi") << "held back";
    EXPECT_TRUE(IsOpen("GameUi/Loading"));
    // The bar needs 201 steps (4 s); the switch does not wait for it.
    EXPECT_LT(menu->LoadingProgressValue, 1.0f);
    Frame(20);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
    GameObject* vehicle = GameObject::Find("Player");
    ASSERT_NE(vehicle, nullptr);
    EXPECT_EQ(Player::CurrentCarType, Player::CarType::Ambulance) << "car 6";
    Frame();
    EXPECT_EQ(GameObject::Find("ShopCar"), nullptr) << "the driving scene took the showcase";
}

TEST_F(GameUiLoading, TheBackKeyDoesNothingWhileTheRunLoads) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::MissionsScr);
    Tap("GameUi/Missions/Start");
    // Both Escape presses come early in the three-second wait, while the menu scene is still the
    // active one.
    Frame(30);
    Key(KeyCode::Escape);
    Frame(30);
    Key(KeyCode::Escape);
    EXPECT_EQ(GameUi::GameScr, Scr::GameLoading);
    EXPECT_EQ(OpenPanel(), "Loading") << "no main menu opens over the load";
    Frame(60 * 3);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
}

TEST_F(GameUiLoading, AWonRunComesBackToTheCityMapWithItsNewStars) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::MissionsScr);
    Tap("GameUi/Missions/Start");
    Frame(60 * 3 + 5);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GamePlay");
    // What the end of a won run at level 1 leaves behind.
    GameShop::IS().CityLevelMissionCompleted(0, 0, 0) = 1;
    // Entries 0 and 2 are won and entry 1 is left out, so the map must show a gap in the middle
    // and not just a count of two stars.
    GameShop::IS().CityLevelMissionCompleted(0, 0, 2) = 1;
    GameShop::IS().Save();
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    GameObject* hud = GameObject::Find("GamePlayCanvas");
    ASSERT_NE(hud, nullptr);
    hud->GetComponent<GamePlayUI>()->GameOverClick(0);  // the game-over screen's main button
    Frame(3);
    ASSERT_EQ(SceneManager::GetActiveScene()->name(), "GameUi");
    // The fixture's pointer belonged to the menu of the first scene, so the new scene's menu must
    // be looked up before anything uses it.
    menu = GameObject::Find("GameUi")->GetComponent<GameUi>();
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
    EXPECT_TRUE(Shown("GameUi/CityMap/Levels/Level1/Won0"));
    EXPECT_TRUE(Shown("GameUi/CityMap/Levels/Level1/Empty1"));
    EXPECT_TRUE(Shown("GameUi/CityMap/Levels/Level1/Won2"));
    EXPECT_FALSE(Shown("GameUi/CityMap/Levels/Level2/Lock")) << "level 2 opened";
    Tap("GameUi/CityMap/Levels/Level2");
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr);
}

}  // namespace
}  // namespace rd
