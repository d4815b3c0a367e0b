// The store: unlocking cities with diamonds, which buttons show, and the coin-ad refill.
#include "menus/IAPScreen.hpp"

#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {
namespace {

// Fixture with two ways in. The purchase tests go through the real menu with OpenStore, while the
// coin-ad tests add an IAPScreen to a bare object under a frozen clock, so only the stored stamp
// and the elapsed time decide the result.
class Store : public MenuFixture {
  protected:
    // Call it after StoreProfile, because the menu's start rebuilds the profile from the store and
    // would drop a balance set only in memory. Settle lets the panel's opening animation end
    // before the tab is tapped.
    void OpenStore() {
        Open();
        GoTo(Scr::CityMapScr);
        menu->OnClick("BuyDiamonds");
        Settle();
        store = GameObject::Find("GameUi")->GetComponent<IAPScreen>();
        Tap("GameUi/Store/CitiesTab");
    }
    IAPScreen* store = nullptr;
};

TEST_F(Store, AllCitiesCostTwentySevenHundredAndShowOnlyWhileAllThreeAreLocked) {
    PrepareGuestProfile();
    GameShop::IS().mTotalDiamonds = 3000;
    StoreProfile();
    OpenStore();
    for (const char* city : {"Dubai", "Toronto", "CapeTown", "AllCities"}) {
        EXPECT_TRUE(Shown(std::string{"GameUi/Store/BuyCity/"} + city)) << city;
    }
    Tap("GameUi/Store/BuyCity/AllCities");
    // 3000 - 2700 = 300: the bundle is charged once, not city by city.
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 300);
    // A price of 0 is how the profile records an unlocked city, so one purchase has to clear the
    // entries of all three.
    EXPECT_EQ(GameShop::IS().CityPrice, (std::vector<std::int32_t>{0, 0, 0, 0}));
    // Prices change within the tap itself; the buttons are looked at after one more frame.
    Frame();
    for (const char* city : {"Dubai", "Toronto", "CapeTown", "AllCities"}) {
        EXPECT_FALSE(Shown(std::string{"GameUi/Store/BuyCity/"} + city)) << city;
    }
}

TEST_F(Store, OneCityBoughtHidesTheAllCitiesOffer) {
    PrepareGuestProfile();
    GameShop::IS().mTotalDiamonds = 1600;
    StoreProfile();
    OpenStore();
    Tap("GameUi/Store/BuyCity/Toronto");
    // Toronto costs 1500, so 1600 leaves 100. The balance also stays below the 2700 of the bundle,
    // yet the offer must go because of the unlock: with 1600 it was never affordable either.
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 100);
    EXPECT_EQ(GameShop::IS().CityPrice[2], 0);
    EXPECT_EQ(GameShop::IS().CityPrice[1], 1000) << "buying city 2 leaves city 1 locked";
    Frame();
    EXPECT_TRUE(Shown("GameUi/Store/BuyCity/Dubai"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCity/Toronto"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCity/AllCities"));
}

TEST_F(Store, TooFewDiamondsShowTheMessageHideTheTopBarAndChargeNothing) {
    PrepareGuestProfile();
    // One diamond short of 2700, the closest balance that must still be refused.
    GameShop::IS().mTotalDiamonds = 2699;
    StoreProfile();
    OpenStore();
    Tap("GameUi/Store/BuyCity/AllCities");
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 2699);
    EXPECT_EQ(GameShop::IS().CityPrice[1], 1000);
    EXPECT_TRUE(Shown("GameUi/Store/NotEnoughDiamonds"));
    // The flag is static and flips with the tap, while the bar is checked a frame later. Closing
    // the message has to clear the flag again, or the bar would stay hidden.
    EXPECT_TRUE(GameUi::HideTopBarPanel);
    Frame();
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    Tap("GameUi/Store/NotEnoughDiamonds/Board/Ok");
    EXPECT_FALSE(Shown("GameUi/Store/NotEnoughDiamonds"));
    EXPECT_FALSE(GameUi::HideTopBarPanel);
    Frame();
    EXPECT_TRUE(Shown("GameUi/TopBar"));
}

TEST_F(Store, APaidUnlockIsSavedAtOnceAndOutlivesTheMenusNextStart) {
    PrepareGuestProfile();
    // Exactly Dubai's price: a balance equal to the price is enough and ends at 0.
    GameShop::IS().mTotalDiamonds = 1000;
    StoreProfile();
    OpenStore();
    Tap("GameUi/Store/BuyCity/Dubai");
    EXPECT_EQ(GameShop::IS().CityPrice[1], 0);
    // The default of -1 tells a key that was never written from a saved 0.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestCityPrice[1]", -1), 0) << "saved by the unlock";
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalDiamonds", -1), 0);
    Open();  // the menu starts again, as after a run, and rebuilds the profile from the store
    EXPECT_EQ(GameShop::IS().CityPrice[1], 0);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 0);
}

// The refill of the coin ads counts whole seconds at the store's start too.
TEST_F(Store, AStoredStampOlderThanTwoHoursRefillsTheCoinAdsAtTheStoresStart) {
    struct Case {
        std::int64_t agoSeconds;
        bool refills;
    };
    // The limit is strict: at exactly 7200 seconds nothing happens, and one second more refills.
    const Case cases[] = {{7200, false}, {7201, true}};
    // With the clock frozen, the age of the stamp is exact to the second however long the test
    // takes.
    Clock::Freeze(Clock::kUnixEpochTicks + 1'800'000'000ull * Clock::kTicksPerSecond);
    for (const Case& c : cases) {
        PrepareGuestProfile();
        // Starting from 0 makes the 3 below proof of a refill.
        GameShop::IS().AdsRemainingToWatchForCoins = 0;
        StoreProfile();
        const std::uint64_t stamp =
            NowTicks() - static_cast<std::uint64_t>(c.agoSeconds) * Clock::kTicksPerSecond;
        // The stamp has to be stored before the component is added, since its start reads it.
        PlayerPrefs::SetString(stored::kLastTimeLastAdFinished.name, TickStampText(stamp));
        GameObject* holder = GameObject::Create("Store" + std::to_string(c.agoSeconds));
        auto* component = holder->AddComponent<IAPScreen>();
        Frame();
        EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, c.refills ? 3 : 0) << c.agoSeconds;
        // A refill moves the stamp to its own moment; the frame after the start counts from it.
        EXPECT_EQ(ParseTickStamp(PlayerPrefs::GetString(stored::kLastTimeLastAdFinished.name)),
                  c.refills ? NowTicks() : stamp);
        // diff holds whole seconds since the stamp: 7200 in the first case, and 0 in the second,
        // where the refill has just moved the stamp to now.
        EXPECT_EQ(component->diff, c.refills ? 0u : static_cast<std::uint64_t>(c.agoSeconds));
        EXPECT_FALSE(component->canAddAds);
        // The holder goes before the next case, so two store components never share the stamp.
        Object::Destroy(holder);
        Frame();
    }
}

// No stamp is stored here, which is what sets canAddAds. That flag permits one refill while the
// store stays open, and the refill clears it, so a further 9000 seconds add nothing.
TEST_F(Store, TheFirstVisitWritesTheStampAndRefillsOnceWhenTwoHoursHavePassed) {
    Clock::Freeze(Clock::kUnixEpochTicks + 1'800'000'000ull * Clock::kTicksPerSecond);
    PrepareGuestProfile();
    GameShop::IS().AdsRemainingToWatchForCoins = 0;
    StoreProfile();
    auto* component = GameObject::Create("Store")->AddComponent<IAPScreen>();
    Frame();
    EXPECT_TRUE(component->canAddAds);
    EXPECT_EQ(ParseTickStamp(PlayerPrefs::GetString(stored::kLastTimeLastAdFinished.name)),
              NowTicks());
    Clock::AdvanceSeconds(7200);
    Frame();
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 0);
    Clock::AdvanceSeconds(1);
    Frame();
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 3);
    EXPECT_FALSE(component->canAddAds);
    GameShop::IS().AdsRemainingToWatchForCoins = 0;
    Clock::AdvanceSeconds(9000);
    Frame();
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 0) << "once per visit";
}

// Each refill moves the stamp, so the next start within two hours of it finds nothing to refill.
TEST_F(Store, TheCoinAdsComeBackOncePerTwoHoursAcrossVisits) {
    Clock::Freeze(Clock::kUnixEpochTicks + 1'800'000'000ull * Clock::kTicksPerSecond);
    PrepareGuestProfile();
    StoreProfile();
    PlayerPrefs::SetString(stored::kLastTimeLastAdFinished.name,
                           TickStampText(NowTicks() - 7201 * Clock::kTicksPerSecond));
    struct Visit {
        std::int64_t later;
        int ads;
    };
    // Counted from the first refill, the visits fall at 0, 3600, 7200 and 7201 seconds. The third
    // sits exactly on the limit and gets nothing; the fourth is one second past it. Visits without
    // a refill must leave the stamp alone, or the fourth would find a wait of one second.
    for (const Visit visit : {Visit{0, 3}, Visit{3600, 0}, Visit{3600, 0}, Visit{1, 3}}) {
        Clock::AdvanceSeconds(visit.later);
        GameObject* holder = GameObject::Create("Store");
        holder->AddComponent<IAPScreen>();
        Frame();
        EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, visit.ads)
            << visit.later << " s after the last visit";
        GameShop::IS().AdsRemainingToWatchForCoins = 0;  // all three watched
        Object::Destroy(holder);
        Frame();
    }
}

// A stamp after now: the clock went back. It refills nothing and restarts the wait from now.
TEST_F(Store, AClockSetBackRestartsTheWaitInsteadOfRefilling) {
    Clock::Freeze(Clock::kUnixEpochTicks + 1'800'000'000ull * Clock::kTicksPerSecond);
    PrepareGuestProfile();
    GameShop::IS().AdsRemainingToWatchForCoins = 0;
    StoreProfile();
    // The stamp lies an hour ahead. Ticks are unsigned, so a plain now minus stamp would wrap to a
    // huge age and count as more than two hours.
    PlayerPrefs::SetString(stored::kLastTimeLastAdFinished.name,
                           TickStampText(NowTicks() + 3600 * Clock::kTicksPerSecond));
    auto* component = GameObject::Create("Store")->AddComponent<IAPScreen>();
    Frame();
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 0);
    EXPECT_EQ(ParseTickStamp(PlayerPrefs::GetString(stored::kLastTimeLastAdFinished.name)),
              NowTicks());
    // The static copy must follow the stored stamp, so that both count the new wait from now.
    EXPECT_EQ(IAPScreen::lastTimeLastAdFinished, NowTicks());
    EXPECT_EQ(component->diff, 0u);
}

}  // namespace
}  // namespace rd
