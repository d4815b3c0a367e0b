// The house interstitial: ready a moment after its load, a 5 s countdown, then its close button.
#include "platform/services/ads/HouseAdNetwork.hpp"

#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "online/AdManager.hpp"
#include "online/HouseAds.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

constexpr const char* kCard = "HouseAdInterstitial/Dim/Card";

// The network joins the engine before the menu opens, and the engine owns it. The plain pointer is
// there for asking what is on the screen.
class HouseInterstitial : public MenuFixture {
  protected:
    HouseInterstitial() {
        house = engine->AddSystem(std::make_unique<HouseAdNetwork>(GameHouseAds()));
    }
    void OpenStoreCoins() {
        PrepareGuestProfile();
        StoreProfile();
        Open();
        menu->OnClick("BuyCoins");
        Settle();
    }
    HouseAdNetwork* house = nullptr;
};

TEST_F(HouseInterstitial, CountsDownFiveSecondsThenClosesWithItsButton) {
    OpenStoreCoins();
    Frame(30);  // the first interstitial's load has had its moment
    Tap("GameUi/Store/BuyCoins/FREE VIDEOS/Watch");
    ASSERT_TRUE(house->interstitialShowing());
    const std::string headline = Label(std::string{kCard} + "/Headline");
    // Which ad comes up is left open: any headline from the game's own list will do.
    bool promoted = false;
    for (const HouseAd& ad : GameHouseAds())
        promoted = promoted || ad.headline == headline;
    EXPECT_TRUE(promoted) << headline;
    EXPECT_EQ(Label(std::string{kCard} + "/Countdown"), "CLOSE IN 5");
    EXPECT_FALSE(house->closeOffered());
    Frame(60);
    EXPECT_EQ(Label(std::string{kCard} + "/Countdown"), "CLOSE IN 4");
    // The panel takes the taps meant for the store under it.
    const int coins = GameShop::IS().mTotalCoins;
    // In all 260 frames, or 4.33 s, have passed since the ad came up. The reward pause is over but
    // the countdown is not, so only the panel can be what stops the tap.
    Frame(200);  // past the 3 s pause between rewards
    Tap("GameUi/Store/BuyCoins/FREE VIDEOS/Watch");
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins);
    // Now 320 frames, or 5.33 s, which is past the five seconds.
    Frame(60);
    ASSERT_TRUE(house->closeOffered());
    Tap(std::string{kCard} + "/Close");
    EXPECT_FALSE(house->interstitialShowing());
    EXPECT_EQ(GameObject::Find("HouseAdInterstitial"), nullptr);
}

// Keys reach nothing behind the advertisement: the back key neither moves the menu under it nor
// closes it early; once the close shows, the back key closes the advertisement and only that.
TEST_F(HouseInterstitial, KeysBehindItChangeNothingAndTheBackKeyClosesItOnceItsCloseShows) {
    OpenStoreCoins();
    Frame(30);
    Tap("GameUi/Store/BuyCoins/FREE VIDEOS/Watch");
    ASSERT_TRUE(house->interstitialShowing());
    const int coins = GameShop::IS().mTotalCoins;
    for (const KeyCode key :
         {KeyCode::Escape, KeyCode::JoystickButton1, KeyCode::Tab, KeyCode::DownArrow,
          KeyCode::Return, KeyCode::Space, KeyCode::JoystickButton0, KeyCode::JoystickButton6}) {
        Key(key);
        EXPECT_EQ(GameUi::GameScr, Scr::GameInAppScr) << static_cast<int>(key);
    }
    Frame(200);
    Key(KeyCode::Return);
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins) << "no reward watched twice behind it";
    EXPECT_TRUE(house->interstitialShowing()) << "not closed before its close shows";
    Frame(120);
    ASSERT_TRUE(house->closeOffered());
    Key(KeyCode::Escape);
    EXPECT_FALSE(house->interstitialShowing());
    EXPECT_EQ(GameUi::GameScr, Scr::GameInAppScr) << "the same key did not reach the store";
    Key(KeyCode::Escape);
    EXPECT_EQ(GameUi::GameScr, Scr::MenuScr) << "with the advertisement gone, back goes back";
}

TEST_F(HouseInterstitial, OneJustRequestedIsNotReadyUntilItsMoment) {
    OpenStoreCoins();
    AdManager& ads = *AdManager::Instance();
    // A new request starts a wait of its own, so showing straight after it finds nothing ready,
    // whatever was loaded before.
    ads.RequestInterstitial();
    Debug::ClearCapture();
    ads.ShowInterstitial();
    EXPECT_FALSE(house->interstitialShowing());
    EXPECT_TRUE(Debug::Captured("Interstitial is not ready yet."));
    // The cast drops any part of a frame, and the extra frame makes sure the full waiting time has
    // passed.
    Frame(static_cast<int>(HouseAdNetwork::kReadySeconds * 60) + 1);
    ads.ShowInterstitial();
    EXPECT_TRUE(house->interstitialShowing());
}

}  // namespace
}  // namespace rd
