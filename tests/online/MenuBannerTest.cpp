// The banner: up on the menu's screens, never on the loading screen or in a run.
#include "online/MenuBanner.hpp"

#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/ads/HouseAdNetwork.hpp"
#include "platform/services/fakes/FakeAdNetwork.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/QuickStartScene.hpp"
#include "scenes/SignInScene.hpp"

namespace rd {
namespace {

// Checks on which screens the advertising banner stands, walking the real menu with one of two
// networks behind it. The fake network counts banners created and banners on screen, which shows
// when one is asked for, kept or taken down. The house network builds a real strip in the scene,
// so its position can be compared with the buttons. Either network is added in its fixture's
// constructor, before the test opens a scene that could ask for a banner.
class Banner : public MenuFixture {
  protected:
    void OpenMenu() {
        PrepareGuestProfile();
        StoreProfile();
        Open();
    }
};

// AddSystem hands the network to the engine and gives back a plain pointer, through which the
// tests read the counts.
class FakeBanner : public Banner {
  protected:
    FakeBanner() { ads = engine->AddSystem(std::make_unique<FakeAdNetwork>()); }
    FakeAdNetwork* ads = nullptr;
};

TEST_F(FakeBanner, ShowsOnTheMenuScreensAndGoesForTheLoadingScreenAndTheRun) {
    OpenMenu();
    EXPECT_EQ(ads->bannersOnScreen(), 1) << "main menu";
    for (Scr screen : {Scr::GameLocScr, Scr::CityMapScr, Scr::GameModeScr, Scr::GameInAppScr}) {
        GoTo(screen);
        EXPECT_EQ(ads->bannersOnScreen(), 1) << static_cast<int>(screen);
    }
    // The created count is a running total, while the on-screen count is the present state. A
    // total still at 1 after four changes of screen means that the same banner stayed up.
    EXPECT_EQ(ads->bannersCreated, 1) << "one banner while it may stay";
    GoTo(Scr::MissionsScr);
    EXPECT_EQ(ads->bannersOnScreen(), 0) << "START and GARAGE along the bottom";
    Tap("GameUi/Missions/Start");
    EXPECT_EQ(GameUi::GameScr, Scr::GameLoading);
    EXPECT_EQ(ads->bannersOnScreen(), 0) << "loading screen";
    // Taken on the loading screen, so the comparison at the end measures only what the run itself
    // adds.
    const int created = ads->bannersCreated;
    Frame(240);  // the loading screen's 3 s, then the driving scene
    ASSERT_NE(GameObject::Find("Player"), nullptr) << "the run has begun";
    EXPECT_EQ(ads->bannersOnScreen(), 0) << "in the run";
    EXPECT_EQ(ads->bannersCreated, created) << "nothing asks for a banner in the run";
}

TEST_F(FakeBanner, TheScreensWithoutABannerAreTheLoadingScreenTheRunAndTwoWithBottomButtons) {
    // Goes through every screen value, so a screen added to the enum is expected to carry a banner
    // unless it is also named in the exceptions here.
    for (int screen = 0; screen < kScreenCount; ++screen) {
        const auto value = static_cast<Scr>(screen);
        const bool run = value == Scr::GamePlayScr || value == Scr::GamePauseScr;
        const bool bottomButtons = value == Scr::MissionsScr || value == Scr::FuelInfoScr;
        EXPECT_EQ(MenuBanner::BannerScreen(screen),
                  !run && !bottomButtons && value != Scr::GameLoading)
            << screen;
    }
}

TEST_F(FakeBanner, AQuickStartMenuHasNoBanner) {
    SceneManager::Register(kQuickStartScene, BuildQuickStartScene);
    SceneManager::LoadScene(kQuickStartScene);
    Frame(30);
    EXPECT_EQ(ads->bannersCreated, 0);
}

TEST_F(FakeBanner, TheSignInScreenHasNoBanner) {
    SceneManager::Register(kSignInScene, BuildSignInScene);
    SceneManager::LoadScene(kSignInScene);
    Frame(30);
    // Without this check a scene that failed to build would pass too, since it creates no banner
    // either.
    ASSERT_NE(GameObject::Find(signin::kGuestButton), nullptr) << "the sign-in screen is up";
    EXPECT_EQ(ads->bannersCreated, 0);
}

TEST_F(FakeBanner, ABannerTheNetworkNeverLoadsIsNeverShown) {
    // Set before the menu opens, because the menu asks for its banner while opening. The request
    // still counts as created, but nothing reaches the screen.
    ads->refuseLoads = true;
    OpenMenu();
    EXPECT_EQ(ads->bannersCreated, 1);
    EXPECT_EQ(ads->bannersOnScreen(), 0);
}

// A single advertisement in the list leaves the network no choice of what to show.
class HouseBanner : public Banner {
  protected:
    HouseBanner() {
        house = engine->AddSystem(std::make_unique<HouseAdNetwork>(
            std::vector<HouseAd>{{"DUBAI", "10 NEW LEVELS", Color::white()}}));
    }
    HouseAdNetwork* house = nullptr;
};

TEST_F(HouseBanner, TheStripStandsAtTheBottomOfTheMenuAndLeavesWithTheLoadingScreen) {
    OpenMenu();
    EXPECT_EQ(house->bannersShown(), 0) << "not before its load has taken its moment";
    Frame(30);
    ASSERT_EQ(house->bannersShown(), 1);
    EXPECT_NE(GameObject::Find("HouseAdBanner/Strip"), nullptr);
    GoTo(Scr::MissionsScr);
    Tap("GameUi/Missions/Start");
    Frame();
    EXPECT_EQ(house->bannersShown(), 0);
    // Checked apart from the count, since an object left in the scene could still cover buttons
    // after the network had stopped counting it.
    EXPECT_EQ(GameObject::Find("HouseAdBanner"), nullptr);
}

TEST_F(HouseBanner, CoversNoButtonOnAnyMenuScreen) {
    OpenMenu();
    Frame(30);
    // MissionsScr and FuelInfoScr carry no banner; for them the loop checks that the strip is gone
    // and moves on.
    for (Scr screen : {Scr::MenuScr, Scr::GameLocScr, Scr::WelcomeScr, Scr::CityMapScr,
                       Scr::MissionsScr, Scr::ShopScr, Scr::GameModeScr, Scr::SettingScr,
                       Scr::GameInAppScr, Scr::FuelInfoScr, Scr::GameBitCoin}) {
        GoTo(screen);
        Frame(30);  // a banner asked for again has had its moment
        // Runs the layout now, so the rectangles read below belong to the screen just opened.
        engine->GetSystem<UiSystem>()->layout().Run();
        // Looked up afresh for each screen, because the strip goes away on MissionsScr and has to
        // be back for ShopScr.
        GameObject* strip = GameObject::Find("HouseAdBanner/Strip");
        if (!MenuBanner::BannerScreen(static_cast<int>(screen))) {
            EXPECT_EQ(strip, nullptr) << static_cast<int>(screen);
            continue;
        }
        ASSERT_NE(strip, nullptr) << static_cast<int>(screen);
        const Rect banner = strip->GetComponent<RectTransform>()->screenRect();
        for (Button* button : GameObject::Find("GameUi")->GetComponentsInChildren<Button>()) {
            const Rect rect = button->GetComponent<RectTransform>()->screenRect();
            const Rect shared = Rect::Intersect(rect, banner);
            // Both sides of the shared area must be positive to count as covering. A button whose
            // lower edge just touches the top of the strip shares a height of 0 and passes.
            EXPECT_FALSE(shared.width > 0 && shared.height > 0)
                << "screen " << static_cast<int>(screen) << ": " << button->gameObject()->name()
                << " under the banner";
        }
    }
}

}  // namespace
}  // namespace rd
