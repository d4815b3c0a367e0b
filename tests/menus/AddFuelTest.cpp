// The fuel supply: refills across starts and during a visit, the countdown, the fuel-ad
// allowance and the two purchases, through the fuel overlay's buttons.
#include "menus/AddFuel.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <ostream>
#include <string>

#include "MenuPanelsFixture.hpp"
#include "menus/MenuTimers.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "scenes/FuelInfoPanel.hpp"

namespace rd::test {
namespace {

// Runs the fuel supply against a clock that the tests move by hand, and compares what the player
// sees with what is stored. A test fills the fixture's optional fields, StartGame brings up the
// menu with them in place, and Wait then shifts the time by seconds while the shop, the
// preferences and the countdown are checked. The fields must be set before StartGame, since later
// changes to them no longer reach that start. A period has to be exceeded, not just reached: 1800
// seconds bring no bottle and 14400 no new ad allowance, but one second more does.
constexpr const char* kCountdown = "Menu/FuelInfo/Card/Countdown";
constexpr const char* kBuyBottle = "Menu/FuelInfo/Card/OneBottle/Buy";
constexpr const char* kBuyUnlimited = "Menu/FuelInfo/Card/Unlimited/Buy";

// Each test sets what the store and the profile hold before the menu starts.
class AddFuelTest : public MenuPanelsTest {
  protected:
    // Writes only the fields that hold a value, so a test that sets none meets the state of a
    // first start. It runs again on each StartGame of a test, so a field left set would overwrite
    // what an earlier start stored.
    void BeforeTheMenu() override {
        GameShop& shop = GameShop::IS();
        if (fuelBefore) shop.mTotalFuel = *fuelBefore;
        // A negative number of seconds gives a stamp ahead of the clock, which is how the setback
        // tests build theirs.
        if (refilledSecondsAgo)
            PlayerPrefs::SetString("LastFuelAdded", StampSecondsAgo(*refilledSecondsAgo));
        // Takes exact ticks for the time-zone test, and wins over refilledSecondsAgo if both are
        // set because it is written second.
        if (refillStamp) PlayerPrefs::SetString("LastFuelAdded", TickStampText(*refillStamp));
        if (adsStampSecondsAgo)
            PlayerPrefs::SetString("LastTime5AdsAdded", StampSecondsAgo(*adsStampSecondsAgo));
        if (adsLeft) shop.AdsRemainingToWatchForFuelInFourHours = *adsLeft;
    }
    // The fifteen frames let the panel finish opening before texts are read or buttons tapped.
    // They do not use up game time: a countdown read right after them still shows the full 30 :
    // 00.
    void OpenOverlay() {
        ShowPanel(GameObject::Find("Menu")->transform()->Find("FuelInfo")->gameObject(), true);
        Frame(15);
    }
    static int Fuel() { return GameShop::IS().mTotalFuel; }
    // A missing or unreadable stamp comes back as 0, which can't be mistaken for kStart or a time
    // near it.
    static std::uint64_t StoredRefill() {
        return ParseTickStamp(PlayerPrefs::GetString("LastFuelAdded")).value_or(0);
    }

    std::optional<int> fuelBefore;
    std::optional<std::int64_t> refilledSecondsAgo;
    std::optional<std::uint64_t> refillStamp;
    std::optional<std::int64_t> adsStampSecondsAgo;
    std::optional<int> adsLeft;
};

// ---- Refills when the menu starts ----

struct AtStart {
    const char* name;
    std::int64_t secondsAgo;
    int fuelBefore;
    int fuelAfter;
    bool restarted;  // the stored stamp moved to now
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// AtStart. Without it a failure would print the row as raw bytes.
void PrintTo(const AtStart& row, std::ostream* out) {
    *out << row.name;
}

class RefillAtStart : public AddFuelTest, public ::testing::WithParamInterface<AtStart> {};

TEST_P(RefillAtStart, AddsTheWholePeriodsSinceTheLastRefill) {
    const AtStart& row = GetParam();
    fuelBefore = row.fuelBefore;
    refilledSecondsAgo = row.secondsAgo;
    // The stamp BeforeTheMenu is expected to store, worked out in ticks. The cast comes before the
    // multiplication so that the whole sum is unsigned; that holds only for rows whose secondsAgo
    // is not negative.
    const std::uint64_t stamp =
        kStart - static_cast<std::uint64_t>(row.secondsAgo) * Clock::kTicksPerSecond;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Fuel(), row.fuelAfter);
    // A start that counts at least one whole period moves the stamp to now and drops the
    // remainder. After 95 minutes, three periods use 90 and the other five are not carried over.
    // With no whole period the old stamp stays, so the wait goes on across starts.
    EXPECT_EQ(StoredRefill(), row.restarted ? kStart : stamp);
    EXPECT_EQ(fuel->lastFuelAddedTime, StoredRefill());
    if (row.restarted) {
        // The default of -99 marks a key that was never written; -1 would not do, as it is a fuel
        // value the tests use.
        EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel", -99), row.fuelAfter) << "saved";
    }
}

// 95 minutes are 5700 seconds, which hold three periods of 1800, so fuel goes from 1 to 4. Ten
// hours hold twenty and a day 48, but the tank stops at 5. The full tank gains nothing and still
// has its stamp moved. The lambda's names become part of the test names, so they must be unique
// and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefillAtStart,
    ::testing::Values(AtStart{"NinetyFiveMinutesGiveThreeBottles", 95 * 60, 1, 4, true},
                      AtStart{"TwentyNineMinutesGiveNone", 29 * 60, 1, 1, false},
                      AtStart{"ExactlyOnePeriodIsNotYetMore", 1800, 1, 1, false},
                      AtStart{"OnePeriodAndASecond", 1801, 1, 2, true},
                      AtStart{"AFullTankStaysFull", 95 * 60, 5, 5, true},
                      AtStart{"AnEmptyTankBelowZeroFillsUp", 10 * 3600, -1, 5, true},
                      AtStart{"AClockMovedForwardADayFillsTheTank", 86400, 1, 5, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- A clock gone back: set back, another time zone, a daylight-saving fall-back ----

struct Setback {
    const char* name;
    std::int64_t seconds;  // how far the stored stamps lie ahead of the clock
};

void PrintTo(const Setback& row, std::ostream* out) {
    *out << row.name;
}

class AfterASetback : public AddFuelTest, public ::testing::WithParamInterface<Setback> {};

// Both stamps lie in the future here. If they were kept, the next bottle would be due only after
// the clock had caught up with them and run a further period; moving them to now limits the wait
// to one period.
TEST_P(AfterASetback, TheStartGainsNothingAndBothTimersRestartFromNow) {
    fuelBefore = 1;
    adsLeft = 2;
    // The minus sign turns the row's distance into a stamp that many seconds after kStart.
    refilledSecondsAgo = -GetParam().seconds;
    adsStampSecondsAgo = -GetParam().seconds;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Fuel(), 1);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 2);
    EXPECT_EQ(StoredRefill(), kStart) << "the stamp moved to now";
    EXPECT_EQ(PlayerPrefs::GetString("LastTime5AdsAdded"), TickStampText(kStart));
    OpenOverlay();
    EXPECT_EQ(TextAt(kCountdown), "30 : 00\nMINUTES");
    Wait(1800);
    EXPECT_EQ(Fuel(), 1) << "a whole period from the restart";
    Wait(1);
    EXPECT_EQ(Fuel(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, AfterASetback,
                         ::testing::Values(Setback{"OneSecond", 1},
                                           Setback{"AnHourAsAZoneWestOrAFallBack", 3600},
                                           Setback{"ADay", 86400},
                                           // Far enough that a wrapped difference once read as a
                                           // negative count of periods.
                                           Setback{"SeventyYears", 2'200'000'000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AddFuelTest, AClockSetBackDuringAVisitRestartsTheRefillFromThen) {
    fuelBefore = 1;
    refilledSecondsAgo = 1000;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // The stored refill is at kStart - 1000 and the clock now reads kStart - 1100, 100 seconds
    // before it. The running menu has to notice this by itself, as no new start follows. The next
    // bottle is then due 1801 seconds later, at kStart + 701.
    Wait(-1100);  // behind the last refill
    EXPECT_EQ(Fuel(), 1);
    EXPECT_EQ(StoredRefill(), kStart - 1100 * Clock::kTicksPerSecond);
    Wait(1800);
    EXPECT_EQ(Fuel(), 1);
    Wait(1);
    EXPECT_EQ(Fuel(), 2);
    EXPECT_EQ(fuel->lastFuelAddedTime, StoredRefill());
}

// The stamps are local wall-clock time, so a start in a zone west of the last one reads a stamp
// from its future.
TEST_F(AddFuelTest, AStartInAZoneWestOfTheLastOneGainsNothing) {
    // Switches the process to another time zone and puts the former one back in its destructor,
    // which also runs when a fatal assertion leaves the test early. Otherwise later tests in the
    // same process would run in the wrong zone.
    struct Zone {
        explicit Zone(const char* tz) {
            // Copied into a string because the pointer from getenv may no longer be valid after
            // setenv.
            if (const char* old = std::getenv("TZ")) saved = old;
            Set(tz);
        }
        ~Zone() {
            if (saved) {
                Set(saved->c_str());
            } else {
                ::unsetenv("TZ");
                ::tzset();
            }
        }
        // tzset makes the C library read TZ again, so that the conversions to local time that
        // follow use the new zone.
        static void Set(const char* tz) {
            ::setenv("TZ", tz, 1);
            ::tzset();
        }
        // Empty when TZ was not set at all; the destructor then removes the variable instead of
        // setting it to an empty text.
        std::optional<std::string> saved;
    } zone("Etc/GMT-1");  // an hour east of Greenwich
    // A frozen clock would not follow the change of zone, so this test reads the real one.
    Clock::Unfreeze();
    fuelBefore = 1;
    // Moving from one hour east to one hour west sets local time back two hours. A stamp 600
    // seconds old there is thus 7200 - 600 = 6600 seconds ahead here.
    refillStamp = Clock::Now() - 600 * Clock::kTicksPerSecond;  // ten minutes ago, over there
    Zone::Set("Etc/GMT+1");                                     // and now an hour west of it
    // Real time goes on during the start, so the new stamp can only be held between a reading
    // before it and one after it.
    const std::uint64_t before = Clock::Now();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Fuel(), 1);
    EXPECT_GE(StoredRefill(), before);
    EXPECT_LE(StoredRefill(), Clock::Now());
}

TEST_F(AddFuelTest, TheFirstStartEverStoresBothStampsAndAddsNothing) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Two bottles are what a new profile holds; later tests that leave fuelBefore unset count from
    // this 2.
    EXPECT_EQ(Fuel(), 2);
    EXPECT_EQ(PlayerPrefs::GetString("LastFuelAdded"), TickStampText(kStart));
    EXPECT_EQ(PlayerPrefs::GetString("LastTime5AdsAdded"), TickStampText(kStart));
    // With no allowance stamp found at the start, this visit may restore the allowance once while
    // it runs. AllowanceAtStart shows the flag false when a stamp was there.
    EXPECT_TRUE(fuel->canAdd5Ads);
}

TEST_F(AddFuelTest, AnUnreadableStampIsReplacedByAFreshOne) {
    // Text that does not parse is treated like a missing stamp: no bottles are credited and the
    // wait begins now.
    PlayerPrefs::SetString("LastFuelAdded", "yesterday");
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Fuel(), 2);
    EXPECT_EQ(StoredRefill(), kStart);
}

// ---- Refills during a visit ----

TEST_F(AddFuelTest, TwentyNineMinutesGiveNoneAndOneMoreComesAMinuteAndASecondLater) {
    fuelBefore = 1;
    // 29 minutes are 1740 seconds, so 60 more make exactly 1800 and the 61st brings the bottle.
    // The stamp moves to that moment, and the following bottle needs another 1801 seconds from
    // there.
    refilledSecondsAgo = 29 * 60;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Fuel(), 1);
    Wait(60);
    EXPECT_EQ(Fuel(), 1) << "exactly one period is not more than one";
    Wait(1);
    EXPECT_EQ(Fuel(), 2);
    EXPECT_EQ(StoredRefill(), kStart + 61 * Clock::kTicksPerSecond);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel"), 2);
    Wait(1800);
    EXPECT_EQ(Fuel(), 2) << "the next period began at the refill";
    Wait(1);
    EXPECT_EQ(Fuel(), 3);
}

TEST_F(AddFuelTest, ThePeriodsRunOnUnderTheSceneSetting) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Changed after the start to show that the running menu reads the field and does not count
    // with a fixed 1800. 61 seconds exceed the new period, and fuel goes from 2 to 3.
    fuel->secondsToWaitForNextFuel = 60;
    Wait(61);
    EXPECT_EQ(Fuel(), 3);
}

// ---- The countdown ----

TEST_F(AddFuelTest, TheCountdownShowsMinutesAndPaddedSeconds) {
    struct Step {
        // Counted from the start of the visit, not from the step before, so the loop waits only
        // for the difference.
        int elapsed;
        const char* text;
    };
    // The text shows 1800 minus the elapsed seconds. At 591 that leaves 1209, or 20 minutes and 9
    // seconds, and at 1735 it leaves 65, or 1 : 05. Seconds are padded to two digits, minutes are
    // not. At 1800 it reads zero although no bottle has come yet.
    const Step steps[] = {{0, "30 : 00\nMINUTES"},   {1, "29 : 59\nMINUTES"},
                          {591, "20 : 09\nMINUTES"}, {1735, "1 : 05\nMINUTES"},
                          {1790, "0 : 10\nMINUTES"}, {1791, "0 : 09\nMINUTES"},
                          {1799, "0 : 01\nMINUTES"}, {1800, "0 : 00\nMINUTES"}};
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenOverlay();
    int now = 0;
    for (const Step& step : steps) {
        Wait(step.elapsed - now);
        now = step.elapsed;
        EXPECT_EQ(TextAt(kCountdown), step.text) << "at " << step.elapsed << " s";
    }
}

TEST_F(AddFuelTest, TheFrameThatRefillsReadsZeroAndTheNextAFreshPeriod) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenOverlay();
    // One second past the period the remainder would be -1, yet the text stays at zero. The bottle
    // is added in that same frame, and the new period shows up in the text one frame later.
    Wait(1801);
    EXPECT_EQ(TextAt(kCountdown), "0 : 00\nMINUTES");
    EXPECT_EQ(Fuel(), 3);
    Frame();
    EXPECT_EQ(TextAt(kCountdown), "30 : 00\nMINUTES");
}

// ---- The fuel-ad allowance ----

TEST_F(AddFuelTest, TheFirstVisitRestoresTheAllowanceOnceAfterFourHours) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Lowered after the start so that the restore to 5 can be seen.
    GameShop::IS().AdsRemainingToWatchForFuelInFourHours = 1;
    Wait(14400);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 1);
    Wait(1);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 5);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestAdsRemainingToWatchForFuelInFourHours"), 5) << "saved";
    EXPECT_EQ(PlayerPrefs::GetString("LastTime5AdsAdded"),
              TickStampText(kStart + 14401 * Clock::kTicksPerSecond))
        << "the next restore is timed from this one";
    GameShop::IS().AdsRemainingToWatchForFuelInFourHours = 0;
    // Five more periods pass with nothing left to watch. The count stays at 0, since the first
    // restore used up this visit's only one.
    Wait(5 * 14400);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 0) << "once per visit";
}

struct LaterStart {
    const char* name;
    std::int64_t stampSecondsAgo;
    int adsAfter;
};

void PrintTo(const LaterStart& row, std::ostream* out) {
    *out << row.name;
}

class AllowanceAtStart : public AddFuelTest, public ::testing::WithParamInterface<LaterStart> {};

TEST_P(AllowanceAtStart, IsRestoredOnceTheStoredStampIsMoreThanFourHoursOld) {
    adsLeft = 2;
    adsStampSecondsAgo = GetParam().stampSecondsAgo;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, GetParam().adsAfter);
    EXPECT_FALSE(fuel->canAdd5Ads);
    // Twenty hours are five allowance periods, enough to show any restore during the visit,
    // whatever the stamp's age was.
    Wait(20 * 3600);
    EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, GetParam().adsAfter)
        << "a later visit restores it only at its start";
    const bool restored = GetParam().adsAfter == 5;
    // The helper counts back from the clock, which is now twenty hours further on. Adding those
    // hours names the original stamp again: for AnHourOld that is 3600 + 72000 seconds ago.
    EXPECT_EQ(
        PlayerPrefs::GetString("LastTime5AdsAdded"),
        restored ? TickStampText(kStart) : StampSecondsAgo(GetParam().stampSecondsAgo + 20 * 3600))
        << "moved to the restore, and only then";
}

// Each restore moves the stamp, so a later start within the period finds nothing to restore.
TEST_F(AddFuelTest, TheAllowanceComesBackOncePerPeriodAcrossStarts) {
    adsLeft = 2;
    adsStampSecondsAgo = 14401;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    ASSERT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, 5);
    GameShop::IS().AdsRemainingToWatchForFuelInFourHours = 0;  // all five watched
    // The next StartGame takes its profile from storage, so the emptied allowance has to be
    // written there first.
    GameShop::IS().Save();
    // Both fields are cleared so that the coming starts keep the saved count and the stamp moved
    // by the first restore.
    adsLeft.reset();
    adsStampSecondsAgo.reset();
    struct Start {
        std::int64_t later;
        int ads;
    };
    // The waits add up from the first restore: 7200 and 14400 seconds give nothing, 14401 brings
    // back all five.
    for (const Start start : {Start{7200, 0}, Start{7200, 0}, Start{1, 5}}) {
        Clock::AdvanceSeconds(start.later);
        ASSERT_NO_FATAL_FAILURE(StartGame());
        EXPECT_EQ(GameShop::IS().AdsRemainingToWatchForFuelInFourHours, start.ads)
            << "at " << start.later << " s more";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, AllowanceAtStart,
                         ::testing::Values(LaterStart{"AnHourOld", 3600, 2},
                                           LaterStart{"ExactlyFourHours", 14400, 2},
                                           LaterStart{"FourHoursAndASecond", 14401, 5},
                                           LaterStart{"TenDays", 10 * 24 * 3600 + 1, 5}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- Purchases ----

struct Purchase {
    const char* name;
    const char* button;
    int coins;
    int diamonds;
    int fuel;
    int unlimited;
    int coinsAfter;
    int diamondsAfter;
    int fuelAfter;
    int unlimitedAfter;
};

void PrintTo(const Purchase& row, std::ostream* out) {
    *out << row.name;
}

class Purchases : public AddFuelTest, public ::testing::WithParamInterface<Purchase> {};

// Balances are set after the start so that neither the loaded profile nor a refill at the start
// can change them before the tap.
TEST_P(Purchases, ChargeOnlyForFuelAddedAndAreSavedAtOnce) {
    const Purchase& row = GetParam();
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GameShop& shop = GameShop::IS();
    shop.mTotalCoins = row.coins;
    shop.mTotalDiamonds = row.diamonds;
    shop.mTotalFuel = row.fuel;
    shop.IsUnlimitedFuel = row.unlimited;
    OpenOverlay();
    Tap(row.button);
    EXPECT_EQ(shop.mTotalCoins, row.coinsAfter);
    EXPECT_EQ(shop.mTotalDiamonds, row.diamondsAfter);
    EXPECT_EQ(shop.mTotalFuel, row.fuelAfter);
    EXPECT_EQ(shop.IsUnlimitedFuel, row.unlimitedAfter);
    // A purchase is recognised by a changed balance, so a row that charges nothing also expects
    // that nothing is saved.
    const bool bought = row.coinsAfter != row.coins || row.diamondsAfter != row.diamonds;
    if (bought) {
        EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), row.coinsAfter) << "saved at once";
        EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalDiamonds", -1), row.diamondsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel", -99), row.fuelAfter);
    } else {
        // The key is absent only because starting the menu does not write it; a save during the
        // start would make this check fail.
        EXPECT_FALSE(PlayerPrefs::HasKey("GuestTotalCoins")) << "nothing bought, nothing saved";
    }
}

// After the button come four values before the tap and the same four after it: coins, diamonds,
// fuel, unlimited. A bottle costs 200 coins and adds one, so -1 becomes 0. Unlimited fuel costs
// 750 diamonds, sets its flag and fills the tank to 5. The rows with 199 and 749 sit one below the
// price, while the refusals for a full tank or unlimited fuel have enough money, so only the fuel
// state can explain them.
INSTANTIATE_TEST_SUITE_P(
    Cases, Purchases,
    ::testing::Values(
        Purchase{"ABottle", kBuyBottle, 1000, 0, 2, 0, 800, 0, 3, 0},
        Purchase{"ABottleIntoAnEmptiedTank", kBuyBottle, 1000, 0, -1, 0, 800, 0, 0, 0},
        Purchase{"ABottleWithAFullTankCostsNothing", kBuyBottle, 1000, 0, 5, 0, 1000, 0, 5, 0},
        Purchase{"ABottleWithUnlimitedFuelCostsNothing", kBuyBottle, 1000, 0, 3, 1, 1000, 0, 3, 1},
        Purchase{"ABottleShortOfCoins", kBuyBottle, 199, 0, 2, 0, 199, 0, 2, 0},
        Purchase{"UnlimitedWith750", kBuyUnlimited, 0, 750, 1, 0, 0, 0, 5, 1},
        Purchase{"UnlimitedWith749", kBuyUnlimited, 0, 749, 1, 0, 0, 749, 1, 0},
        Purchase{"UnlimitedBoughtAgainCostsNothing", kBuyUnlimited, 0, 2000, 5, 1, 0, 2000, 5, 1}),
    [](const auto& info) { return std::string(info.param.name); });

// What the player sees of each offer: its caption, and whether its buy button is faded and
// ignores the pointer.
struct OfferSeen {
    std::string caption;
    bool available;
};

// Looks up the parts under an offer's path. A missing offer, or a button whose fading disagrees
// with its response to the pointer, comes back as a bracketed text in place of the caption, so the
// caller's caption check fails and prints the cause.
OfferSeen SeenAt(const std::string& offer) {
    GameObject* buy = GameObject::Find(offer + "/Buy");
    if (!buy) return {"(no offer at " + offer + ")", false};
    const auto* group = buy->GetComponent<CanvasGroup>();
    const bool faded = group && group->alpha < 1;
    const bool pressable = buy->GetComponent<Button>()->IsInteractable();
    // The two must be opposites: a faded button that can be pressed and a solid one that can't are
    // both reported here.
    if (faded == pressable) return {"(faded " + std::to_string(faded) + ")", pressable};
    return {GameObject::Find(offer + "/Caption")->GetComponent<Text>()->text(), pressable};
}

constexpr const char* kBottleOffer = "Menu/FuelInfo/Card/OneBottle";
constexpr const char* kUnlimitedOffer = "Menu/FuelInfo/Card/Unlimited";

TEST_F(AddFuelTest, AnOfferThatWouldAddNoFuelShowsAsNotAvailable) {
    struct Case {
        int fuel;
        int unlimited;
        const char* bottleCaption;
        bool bottleAvailable;
        const char* unlimitedCaption;
        bool unlimitedAvailable;
    };
    // Unlimited fuel outranks the tank: with 2 bottles and the flag set, the bottle offer is off
    // too. A full tank stops only the bottle, and a tank at -1 leaves both on sale.
    const Case cases[] = {
        {4, 0, "1 BOTTLE", true, "UNLIMITED FUEL", true},
        {5, 0, "TANK FULL", false, "UNLIMITED FUEL", true},
        {2, 1, "FUEL UNLIMITED", false, "FUEL UNLIMITED", false},
        {-1, 0, "1 BOTTLE", true, "UNLIMITED FUEL", true},
    };
    ASSERT_NO_FATAL_FAILURE(StartGame());
    OpenOverlay();
    for (const Case& c : cases) {
        GameShop::IS().mTotalFuel = c.fuel;
        GameShop::IS().IsUnlimitedFuel = c.unlimited;
        // The shop is changed directly, so the overlay needs frames to pick up the new state
        // before it is read.
        Frame(2);
        const OfferSeen bottle = SeenAt(kBottleOffer);
        const OfferSeen unlimited = SeenAt(kUnlimitedOffer);
        EXPECT_EQ(bottle.caption, c.bottleCaption) << "fuel " << c.fuel << " " << c.unlimited;
        EXPECT_EQ(bottle.available, c.bottleAvailable) << "fuel " << c.fuel << " " << c.unlimited;
        EXPECT_EQ(unlimited.caption, c.unlimitedCaption) << "fuel " << c.fuel;
        EXPECT_EQ(unlimited.available, c.unlimitedAvailable) << "fuel " << c.fuel;
    }
}

TEST_F(AddFuelTest, TheBottleThatFillsTheTankTurnsItsOfferOffAndTheNextTapChargesNothing) {
    ASSERT_NO_FATAL_FAILURE(StartGame());
    GameShop::IS().mTotalCoins = 1000;
    // One below full, so a single bottle reaches 5. The 800 coins left would pay for four more,
    // which shows that the second tap is refused for the full tank and not for lack of money.
    GameShop::IS().mTotalFuel = 4;
    OpenOverlay();
    ASSERT_TRUE(SeenAt(kBottleOffer).available);
    Tap(kBuyBottle);
    EXPECT_EQ(Fuel(), 5);
    EXPECT_EQ(GameShop::IS().mTotalCoins, 800);
    Frame();
    EXPECT_EQ(SeenAt(kBottleOffer).caption, "TANK FULL");
    Tap(kBuyBottle);
    EXPECT_EQ(GameShop::IS().mTotalCoins, 800);
    // Unlimited fuel bought: neither offer sells anything more.
    GameShop::IS().mTotalDiamonds = 1600;
    Tap(kBuyUnlimited);
    // 1600 - 750 leaves 850, enough to pay once more, so the unchanged balance after the next tap
    // comes from the flag.
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 850);
    Tap(kBuyUnlimited);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, 850);
    EXPECT_FALSE(SeenAt(kUnlimitedOffer).available);
}

TEST_F(AddFuelTest, TheOverlayIsBuiltWhereTheMenuAddressesItAndItsBackButtonCloses) {
    namespace L = fuelinfo;
    ASSERT_NO_FATAL_FAILURE(StartGame());
    // Parts are fetched by child index, as the constants in fuelinfo lay them down. Building the
    // overlay's children in another order breaks these lookups even when every name is right.
    Transform* card = GameObject::Find("Menu")->transform()->Find("FuelInfo")->GetChild(L::kCard);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetChild(L::kCountdown)->GetComponent<Text>(), fuel->timeForNextFuel);
    EXPECT_EQ(card->GetChild(L::kOneBottle)->GetChild(L::kOfferBuy)->name(), "Buy");
    EXPECT_EQ(card->GetChild(L::kUnlimited)->GetChild(L::kOfferBuy)->name(), "Buy");
    EXPECT_EQ(ErrorLines(), 0) << "a part was built at another index";
    OpenOverlay();
    EXPECT_TRUE(Shown("Menu/FuelInfo"));
    Tap("Menu/FuelInfo/Card/Back");
    Frame(15);
    EXPECT_FALSE(Shown("Menu/FuelInfo"));
}

}  // namespace
}  // namespace rd::test
