// Advertising rewards: the coin cycle, the fuel bottle, the pause between rewards, an offline
// network.
#include "online/AdManager.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "MenuFixture.hpp"
#include "menus/IAPScreen.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/fakes/FakeAdNetwork.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

constexpr const char* kCoinVideo = "GameUi/Store/BuyCoins/FREE VIDEOS/Watch";
constexpr const char* kFuelVideo = "GameUi/FuelInfo/Card/FreeBottle/Watch";
// At 60 frames a second, which the 150 frames for 2.5 s below imply, the pause is 180 frames, so
// 185 puts the next tap clearly past it.
constexpr int kPauseFrames = 185;  // a little over the 3 s between rewards

// The constructor registers the fake network before a test opens the menu. The engine is handed
// the object, and ads is a plain pointer kept to steer and inspect it.
class Ads : public MenuFixture {
  protected:
    Ads() { ads = engine->AddSystem(std::make_unique<FakeAdNetwork>()); }

    // The values are stored before Open because the menu's start rebuilds the profile from the
    // store. The coin allowance is not set here: the tests rely on the prepared profile starting
    // with 3.
    void OpenWith(int coins, int fuel, int fuelAds) {
        PrepareGuestProfile();
        GameShop& shop = GameShop::IS();
        shop.mTotalCoins = coins;
        shop.mTotalFuel = fuel;
        shop.AdsRemainingToWatchForFuelInFourHours = fuelAds;
        StoreProfile();
        Open();
    }
    void OpenCoinsTab() {
        menu->OnClick("BuyCoins");
        Settle();
    }
    void OpenFuelScreen() {
        menu->OnClick("FuelInfo");
        Settle();
    }

    FakeAdNetwork* ads = nullptr;
};

// The frozen clock makes the exact comparison with the refill stamp possible. Later videos still
// pay under it, so the pause has to run on frames and not on this clock.
TEST_F(Ads, ThreeCoinVideosPayFiftyFiftyAndAHundredThenTheFourthPaysNothing) {
    Clock::Freeze(Clock::SystemNow());
    OpenWith(1000, 2, 5);
    OpenCoinsTab();
    const int expected[] = {1050, 1100, 1200, 1200};
    const int left[] = {2, 1, 0, 0};
    for (int press = 0; press < 4; ++press) {
        Tap(kCoinVideo);
        EXPECT_EQ(GameShop::IS().mTotalCoins, expected[press]) << "press " << press;
        EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, left[press]) << "press " << press;
        // Without this wait the next tap would fall inside the pause and pay nothing, whatever
        // allowance is left.
        Frame(kPauseFrames);
        EXPECT_EQ(Label("GameUi/Store/BuyCoins/FREE VIDEOS/Left"), std::to_string(left[press]));
    }
    EXPECT_EQ(IAPScreen::lastTimeLastAdFinished, Clock::Now())
        << "the last video of the set stamps the store's refill timer";
    // Four taps but three shows: a press without allowance must not put up an interstitial either.
    EXPECT_EQ(ads->interstitialShows, 3);
}

// Coins and fuel share one pause, so a coin video also blocks the fuel button. The second tap, the
// screen change and the fuel tap have to fit into the half second left after 150 frames.
TEST_F(Ads, ASecondPressWithinThreeSecondsDoesNothing) {
    OpenWith(1000, 2, 5);
    OpenCoinsTab();
    Tap(kCoinVideo);
    ASSERT_EQ(GameShop::IS().mTotalCoins, 1050);
    const int requested = ads->interstitialsCreated;
    Frame(150);  // 2.5 s
    Tap(kCoinVideo);
    OpenFuelScreen();
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalCoins, 1050);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 2);
    EXPECT_EQ(ads->interstitialsCreated, requested) << "no new interstitial before the pause ends";
    // 150 + 40 = 190 frames, past the 180 of the pause even without counting those spent on taps
    // and the screen change.
    Frame(40);
    EXPECT_EQ(ads->interstitialsCreated, requested + 1) << "a fresh interstitial after 3 s";
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 3);
}

// The reward is capped at 5 bottles, yet the video still counts: the allowance falls from 5 to 4.
TEST_F(Ads, AFuelVideoWithAFullTankUsesAnAllowanceAndKeepsFive) {
    OpenWith(1000, 5, 5);
    OpenFuelScreen();
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 5);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 4);
}

TEST_F(Ads, AFullWalletStaysFullAndAnOverfullTankComesBackToFive) {
    // Adding 50 to the largest 32-bit value would overflow, so the grant has to stop at the limit
    // instead of wrapping to a negative total.
    const int most = std::numeric_limits<std::int32_t>::max();
    OpenWith(most, 2, 5);
    OpenCoinsTab();
    Tap(kCoinVideo);
    EXPECT_EQ(GameShop::IS().mTotalCoins, most);
    Frame(kPauseFrames);
    EXPECT_EQ(Label("GameUi/TopBar/Coins/Count"), "2147483647");
    // Set on the running shop after the menu is open. The grant must bring the total down to 5,
    // not add one to a value that has no room for it.
    GameShop::IS().mTotalFuel = most;  // what a bad stored value may leave in the profile
    OpenFuelScreen();
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 5);
}

// The menu's next start rebuilds the profile from the store, as MAIN MENU after a run does.
TEST_F(Ads, RewardsAreSavedWhenGrantedAndOutliveTheMenusNextStart) {
    OpenWith(1000, 2, 5);
    OpenCoinsTab();
    Tap(kCoinVideo);
    Frame(kPauseFrames);
    OpenFuelScreen();
    Tap(kFuelVideo);
    // Read before the scene is loaded again, so these values can only come from a save made at the
    // grant itself.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 1050);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel"), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestAdsRemainingToWatchForCoins"), 2);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestAdsRemainingToWatchForFuelInFourHours"), 4);
    SceneManager::LoadScene(kGameUiScene);
    Frame(2);
    EXPECT_EQ(GameShop::IS().mTotalCoins, 1050);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 3);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 4);
}

TEST_F(Ads, NoFuelAllowanceLeftMeansNoBottle) {
    OpenWith(1000, 1, 0);
    OpenFuelScreen();
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 1);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 0);
    EXPECT_EQ(ads->interstitialShows, 0);
}

TEST_F(Ads, WithTheNetworkRefusingRewardsAreGrantedAndTheLogSaysNothingWasReady) {
    // Set before the menu opens, so that a load requested during its start is refused too.
    ads->refuseLoads = true;
    OpenWith(1000, 2, 5);
    // Drops what the opening logged, so the count below covers only the two taps, one line for
    // each.
    Debug::ClearCapture();
    OpenCoinsTab();
    Tap(kCoinVideo);
    Frame(kPauseFrames);
    OpenFuelScreen();
    Tap(kFuelVideo);
    EXPECT_EQ(GameShop::IS().mTotalCoins, 1050);
    EXPECT_EQ(GameShop::IS().mTotalFuel, 3);
    EXPECT_EQ(ads->interstitialShows, 0);
    int lines = 0;
    for (const auto& line : Debug::CapturedLines()) {
        if (line.text == "Interstitial is not ready yet.") ++lines;
    }
    EXPECT_EQ(lines, 2);
}

TEST_F(Ads, ALoadedInterstitialIsShownWithoutTheLogLine) {
    OpenWith(1000, 2, 5);
    Debug::ClearCapture();
    OpenCoinsTab();
    Tap(kCoinVideo);
    EXPECT_EQ(ads->interstitialShows, 1);
    EXPECT_FALSE(Debug::Captured("Interstitial is not ready yet."));
    EXPECT_EQ(ads->unitIds.front(), "") << "no settings: no unit id";
}

TEST_F(Ads, InstanceFindsTheMenusManagerAndFindsItAgainInTheNextVisit) {
    OpenWith(1000, 2, 5);
    AdManager* first = AdManager::Instance();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, GameObject::Find("GameUi")->GetComponent<AdManager>());
    SceneManager::LoadScene(kGameUiScene);
    Frame(2);
    AdManager* second = AdManager::Instance();
    // Compared with the component on the current GameUi object and not with first, which belonged
    // to the earlier visit.
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second, GameObject::Find("GameUi")->GetComponent<AdManager>());
}

}  // namespace
}  // namespace rd
