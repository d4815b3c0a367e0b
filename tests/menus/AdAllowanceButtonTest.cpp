// The two reward buttons once their advertisements are watched: greyed out, counting down to
// the refill, and ready again after it, in the real menu scene on a clock the tests move.
#include "menus/AdAllowanceButton.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include "MenuFixture.hpp"
#include "menus/AddFuel.hpp"
#include "menus/IAPScreen.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {
namespace {

// Opens the menu on a frozen clock with a chosen number of advertisements left and, in some cases,
// a stored time stamp, then moves the clock and reads the button's label, colour and readiness.
// The counter and stamp are written and the profile stored before Open, so that the menu starts
// from them. One table drives the same steps for the coin and fuel buttons; two single tests
// follow the last coin video and the change of look at a refill.
constexpr std::uint64_t kStart = 638'500'000'000'000'000;

// What differs between the two buttons, so that one test body can serve both.
struct RewardButton {
    const char* path;
    const char* command;  // opens its screen
    // A pointer to member, applied to the GameShop singleton when a test runs, so the table needs
    // no shop object.
    std::int32_t GameShop::*left;
    std::string_view stampKey;
    std::int32_t refill;  // the counter after a refill
};
const RewardButton kCoins{"GameUi/Store/BuyCoins/FREE VIDEOS/Watch", "BuyCoins",
                          &GameShop::AdsRemainingToWatchForCoins,
                          stored::kLastTimeLastAdFinished.name, 3};
const RewardButton kFuel{"GameUi/FuelInfo/Card/FreeBottle/Watch", "FuelInfo",
                         &GameShop::AdsRemainingToWatchForFuelInFourHours,
                         stored::kLastTime5AdsAdded.name, 5};

// One row: the state at the start, the time that then passes, and what the button must show after
// it.
struct Case {
    const char* name;
    const RewardButton* button;
    std::int32_t left;                     // advertisements left as the menu starts
    // Empty means that the test writes no stamp; a negative value puts the stamp in the future, as
    // if the clock had been set back.
    std::optional<std::int64_t> stampAgo;  // the stored stamp, seconds before the start
    std::int64_t wait;                     // seconds on the clock after the start
    const char* label;
    bool ready;
};

// Makes GoogleTest name the case in its messages instead of dumping the bytes of the struct.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class RewardButtons : public MenuFixture, public ::testing::WithParamInterface<Case> {
  protected:
    // Frozen in the constructor, ahead of the test body, so stamps and menu count from the same
    // moment. The destructor undoes it even when an assertion ends the test early, as the clock is
    // shared by the whole process.
    RewardButtons() { Clock::Freeze(kStart); }
    ~RewardButtons() override { Clock::Reset(); }
};

TEST_P(RewardButtons, ShowWhetherTheyCanBePressedAndWhenTheyCanAgain) {
    const Case& c = GetParam();
    PrepareGuestProfile();
    GameShop::IS().*c.button->left = c.left;
    if (c.stampAgo) {
        // Worked out in signed numbers, because stampAgo may be negative: -600 gives negative
        // ticks, and subtracting them puts the stamp ten minutes ahead.
        const std::int64_t ticks = *c.stampAgo * static_cast<std::int64_t>(Clock::kTicksPerSecond);
        const std::uint64_t stamp = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(Clock::Now()) - ticks);  // ahead of the clock below 0
        PlayerPrefs::SetString(c.button->stampKey, TickStampText(stamp));
    }
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    menu->OnClick(c.button->command);
    Settle();
    // The clock moves while the screen is already open, so the label has to follow it without
    // being reopened.
    Clock::AdvanceSeconds(c.wait);
    Frame(2);
    GameObject* watch = GameObject::Find(c.button->path);
    ASSERT_NE(watch, nullptr);
    EXPECT_EQ(Label(std::string{c.button->path} + "/Text"), c.label);
    EXPECT_EQ(watch->GetComponent<Button>()->interactable(), c.ready);
    // The spent colour must appear exactly when the button is not ready, hence the comparison of
    // two booleans.
    EXPECT_EQ(watch->GetComponent<Image>()->color() == AdAllowanceButton::kSpent, !c.ready);

    // A press takes one advertisement only from a button that is ready.
    const std::int32_t before = GameShop::IS().*c.button->left;
    Tap(c.button->path);
    // The count is read after the wait, so a refill is already in it: CoinsRefilled goes from 3 to
    // 2, while a spent button stays at 0.
    EXPECT_EQ(GameShop::IS().*c.button->left, c.ready ? before - 1 : before);
}

// Coins refill after 7200 seconds and fuel after 14400, so a wait of 3599 leaves 3601, shown as 1
// : 00 : 01, or 10801, shown as 3 : 00 : 01. Below an hour the hours are dropped. Without a stamp
// the count starts with the menu and the refill comes while it is open; with a stamp from 60
// seconds before, the time runs out but the button stays spent until the next run. A stamp ahead
// of the clock shows the full wait, not ten minutes more.
INSTANTIATE_TEST_SUITE_P(
    States, RewardButtons,
    ::testing::Values(
        Case{"CoinsLeft", &kCoins, 2, std::nullopt, 0, "WATCH", true},
        Case{"CoinsJustWatched", &kCoins, 0, std::nullopt, 0, "NEXT IN\n2 : 00 : 00", false},
        Case{"CoinsCounting", &kCoins, 0, std::nullopt, 3599, "NEXT IN\n1 : 00 : 01", false},
        Case{"CoinsLastMinute", &kCoins, 0, std::nullopt, 7195, "NEXT IN\n0 : 05", false},
        Case{"CoinsRefilled", &kCoins, 0, std::nullopt, 7201, "WATCH", true},
        Case{"CoinsAfterTheNextRun", &kCoins, 0, 60, 7200, "MORE AFTER\nYOUR NEXT RUN", false},
        Case{"CoinsFromTheStoredStamp", &kCoins, 0, 3600, 0, "NEXT IN\n1 : 00 : 00", false},
        Case{"CoinsClockSetBack", &kCoins, 0, -600, 0, "NEXT IN\n2 : 00 : 00", false},
        Case{"FuelLeft", &kFuel, 1, std::nullopt, 0, "WATCH AD", true},
        Case{"FuelJustWatched", &kFuel, 0, std::nullopt, 0, "NEXT IN\n4 : 00 : 00", false},
        Case{"FuelCounting", &kFuel, 0, std::nullopt, 3599, "NEXT IN\n3 : 00 : 01", false},
        Case{"FuelRefilled", &kFuel, 0, std::nullopt, 14401, "WATCH AD", true},
        Case{"FuelAfterTheNextRun", &kFuel, 0, 60, 14400, "MORE AFTER\nYOUR NEXT RUN", false},
        Case{"FuelClockSetBack", &kFuel, 0, -600, 0, "NEXT IN\n4 : 00 : 00", false}),
    [](const auto& info) { return std::string(info.param.name); });

// Past the menu's first start, the set watched in this visit comes back at a later start, timed
// from the last refill, not from the last video.
TEST_F(RewardButtons, TheLastCoinVideoCountsDownFromTheLastRefill) {
    PrepareGuestProfile();
    GameShop::IS().AdsRemainingToWatchForCoins = 1;
    // The last refill lies an hour back, so half of the two hours is left once the final video is
    // watched.
    PlayerPrefs::SetString(stored::kLastTimeLastAdFinished.name,
                           TickStampText(Clock::Now() - 3600 * Clock::kTicksPerSecond));
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    menu->OnClick("BuyCoins");
    Settle();
    Tap(kCoins.path);
    ASSERT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 0);
    Frame();
    // Had the video set a new stamp, the label would read 2 : 00 : 00 here.
    EXPECT_EQ(Label(std::string{kCoins.path} + "/Text"), "NEXT IN\n1 : 00 : 00");
}

TEST_F(RewardButtons, TheRefillGivesTheButtonItsLookBack) {
    PrepareGuestProfile();
    GameShop::IS().AdsRemainingToWatchForCoins = 0;
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    menu->OnClick("BuyCoins");
    Settle();
    GameObject* watch = GameObject::Find(kCoins.path);
    ASSERT_NE(watch, nullptr);
    // The pointer is kept across the refill, so the same Text must change in place.
    const Text* label = watch->transform()->GetChild(0)->GetComponent<Text>();
    // Taken while the label holds the two-line countdown, to compare with the size after the
    // refill.
    const float spentFont = label->fontSize();
    // One second past the two hours; this test writes no stamp, so the refill comes in the open
    // menu.
    Clock::AdvanceSeconds(7201);
    Frame(2);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForCoins, 3);
    EXPECT_NE(watch->GetComponent<Image>()->color(), AdAllowanceButton::kSpent);
    EXPECT_GT(label->fontSize(), spentFont) << "one line again, at the size it was built with";
}

}  // namespace
}  // namespace rd
