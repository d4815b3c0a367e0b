// Timed upgrades through the shop's upgrade buttons and the popup, on a clock the tests move.
#include "menus/UpgradeCars.hpp"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MenuPanelsFixture.hpp"
#include "scenes/UpgradePopup.hpp"

namespace rd {
// Test listings name a parameter by its label, not by its bytes.
static void PrintTo(UpgradeParameter parameter, std::ostream* out) {
    *out << UpgradeCars::Of(parameter).label;
}
}  // namespace rd

namespace rd::test {
namespace {

// Exercises timed car upgrades from the button to the applied step, on a frozen clock that moves
// only through Wait or Clock::AdvanceSeconds. A press stores a tick stamp under a key for the car
// and parameter; 1800 s later the popup reads success, and past that moment the rating rises by
// 0.5, up to its maximum, 500 coins are taken for a full step and the stamp is removed. The stamp
// in PlayerPrefs survives StartGame, so restarts are tested by moving the clock and starting
// again. Upgrade-now ends the wait early for diamonds but still needs the coins.
constexpr const char* kPopup = "Menu/Shop/UpgradeInfoPopup";
constexpr const char* kHeadline = "Menu/Shop/UpgradeInfoPopup/Card/Header/Title";
constexpr const char* kTimer = "Menu/Shop/UpgradeInfoPopup/Card/TimerFrame/TimerText";
constexpr const char* kPrice = "Menu/Shop/UpgradeInfoPopup/Card/UpgradeNow/MiddleText";
// Not only refusals appear here: a finished upgrade uses the same label to say what it cost, as in
// 500 COINS PAID.
constexpr const char* kReason = "Menu/Shop/UpgradeInfoPopup/Card/TimerFrame/ReasonText";
constexpr const char* kUpgradeNow = "Menu/Shop/UpgradeInfoPopup/Card/UpgradeNow";
constexpr const char* kClose = "Menu/Shop/UpgradeInfoPopup/Card/Close";
constexpr const char* kNoDiamonds = "Menu/Shop/NotEnoughDiamondsPanel";
constexpr const char* kNoDiamondsOk = "Menu/Shop/NotEnoughDiamondsPanel/Card/Ok";

class UpgradeCarsTest : public MenuPanelsTest {
  protected:
    void SetUp() override {
        // The base freezes the clock first, so the game starts at kStart. The wrapper on the next
        // line is needed because an ASSERT inside StartGame leaves only that function; without it
        // the test body would go on with a half-started game.
        MenuPanelsTest::SetUp();
        ASSERT_NO_FATAL_FAILURE(StartGame());
    }
    static std::string Button(const UpgradeCars::Parameter& parameter) {
        // The label is part of the object's name: SPEED gives Menu/Shop/UpgradeSPEED.
        return "Menu/Shop/Upgrade" + std::string(parameter.label);
    }
    static std::string Button(UpgradeParameter parameter) {
        return Button(UpgradeCars::Of(parameter));
    }
    void Press(UpgradeParameter parameter, int car = 0) {
        // The button acts on the car selected at that moment, so the car is set first. Tap runs 17
        // frames, but the frozen clock stands still meanwhile, so pressing costs a timer no time.
        GameShop::IS().CarSel = car;
        Tap(Button(parameter));
    }
    static float Rating(UpgradeParameter parameter, int car = 0) {
        // The parameter record holds a pointer to a GameShop member, so one helper reads the
        // ratings of whichever parameter is meant.
        return (GameShop::IS().*UpgradeCars::Of(parameter).current)[car];
    }
    static bool Pending(UpgradeParameter parameter, int car = 0) {
        // A stored stamp is the mark of a running or unpaid timer; once the step is applied the
        // key is gone.
        return PlayerPrefs::HasKey(UpgradeCars::StampKey(car, UpgradeCars::Of(parameter)));
    }
    static int Coins() { return GameShop::IS().mTotalCoins; }
};

// ---- Starting a timer ----

class EachParameter : public UpgradeCarsTest,
                      public ::testing::WithParamInterface<UpgradeParameter> {};

TEST_P(EachParameter, AFreshTimerShowsUpgradingInFiftyAndThirtyMinutesAndIsStored) {
    const UpgradeCars::Parameter& parameter = UpgradeCars::Of(GetParam());
    const float before = Rating(GetParam());
    Tap(Button(parameter));
    ASSERT_TRUE(Shown(kPopup));
    EXPECT_EQ(TextAt(kHeadline), "UPGRADING IN");
    EXPECT_EQ(TextAt(kPrice), "50");
    EXPECT_EQ(TextAt(kTimer), "30 : 00 MIN");
    EXPECT_TRUE(Shown(kUpgradeNow));
    EXPECT_EQ(upgrades->currentParameterClicked, parameter.label);
    const std::string key = "CarNo0" + std::string(parameter.keySuffix);
    EXPECT_EQ(PlayerPrefs::GetString(key), TickStampText(kStart)) << key;
    EXPECT_EQ(Rating(GetParam()), before) << "nothing is applied before the wait";
    EXPECT_EQ(Coins(), 1000) << "coins are charged at completion only";
}

TEST_P(EachParameter, TheStepLandsOneSecondAfterThePopupReadsSuccess) {
    const float before = Rating(GetParam());
    Tap(Button(GetParam()));
    // Three moments matter: at 1799 s one second is left, at 1800 s the popup reads success with
    // nothing applied, and at 1801 s the rating and coins change and the stamp goes.
    Wait(1800 - 1);
    EXPECT_EQ(TextAt(kTimer), "0 : 01 MIN");
    Wait(1);
    EXPECT_EQ(TextAt(kHeadline), "UPGRADED SUCCESSFULLY");
    EXPECT_EQ(TextAt(kTimer), "");
    EXPECT_FALSE(Shown(kUpgradeNow));
    EXPECT_EQ(Rating(GetParam()), before) << "due only past the wait";
    EXPECT_TRUE(Pending(GetParam()));
    Wait(1);
    EXPECT_EQ(Rating(GetParam()), before + 0.5f);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Pending(GetParam()));
    EXPECT_EQ(TextAt(kHeadline), "UPGRADED SUCCESSFULLY");
    // clickTimes and diffs are the component's own records of its timers; both must lose their
    // entry together with the stored stamp.
    const UpgradeCars::Parameter& parameter = UpgradeCars::Of(GetParam());
    EXPECT_TRUE((upgrades->*parameter.clickTimes).empty());
    EXPECT_TRUE((upgrades->*parameter.diffs).empty());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), 500) << "the completion saves the profile";
}

INSTANTIATE_TEST_SUITE_P(Parameters, EachParameter,
                         ::testing::Values(UpgradeParameter::Speed, UpgradeParameter::Acceleration,
                                           UpgradeParameter::Brake, UpgradeParameter::Steering),
                         [](const auto& info) {
                             // GoogleTest allows only letters, digits and underscores in such a
                             // name, so the labels used here must keep to them.
                             return std::string(UpgradeCars::Of(info.param).label);
                         });

TEST_F(UpgradeCarsTest, TheStampKeyNamesTheCarInDecimalWithoutPadding) {
    EXPECT_EQ(UpgradeCars::StampKey(3, UpgradeCars::Of(UpgradeParameter::Speed)),
              "CarNo3UpgradeSpeedClickTime");
    EXPECT_EQ(UpgradeCars::StampKey(15, UpgradeCars::Of(UpgradeParameter::Steering)),
              "CarNo15UpgradeSteeringClickTime");
}

// Car 0's speed is 4 of at most 7.
struct NearTheMaximum {
    // Becomes part of the test's name, so each row needs its own, without spaces.
    const char* name;
    float current;
    int coins;
    const char* headline;  // when the button is pressed
    float after;           // the rating once the wait is over
    int coinsAfter;
    const char* box;  // what the popup's box says then
};

void PrintTo(const NearTheMaximum& row, std::ostream* out) {
    *out << row.name;
}

class StepNearTheMaximum : public UpgradeCarsTest,
                           public ::testing::WithParamInterface<NearTheMaximum> {};

TEST_P(StepNearTheMaximum, StopsAtTheMaximumAndChargesOnlyForAFullStep) {
    const NearTheMaximum& row = GetParam();
    // Set straight in the profile before the press, since the press already decides whether a
    // timer starts. 6.75 + 0.5 would pass 7, so the rating is cut to 7 and no coins go; 6.5 + 0.5
    // is exactly 7, a full step, and costs 500. The other two rows start no timer, so the wait
    // changes nothing. All these ratings are exact in binary, which is why plain equality works.
    GameShop::IS().CurSpeed[0] = row.current;
    GameShop::IS().mTotalCoins = row.coins;
    Press(UpgradeParameter::Speed);
    EXPECT_EQ(TextAt(kHeadline), row.headline);
    Wait(1801);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], row.after);
    EXPECT_EQ(Coins(), row.coinsAfter);
    EXPECT_FALSE(Pending(UpgradeParameter::Speed));
    EXPECT_EQ(TextAt(kReason), row.box);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, StepNearTheMaximum,
    ::testing::Values(NearTheMaximum{"HalfAStepBelow", 6.75f, 1000, "UPGRADING IN", 7, 1000,
                                     "ONLY UP TO ITS MAXIMUM\nNO COINS TAKEN"},
                      NearTheMaximum{"AFullStepBelow", 6.5f, 1000, "UPGRADING IN", 7, 500,
                                     "500 COINS PAID"},
                      NearTheMaximum{"AtTheMaximum", 7, 1000, "MAXIMUM VALUE", 7, 1000,
                                     "SPEED IS\nAT ITS MAXIMUM"},
                      NearTheMaximum{"ShortOfCoins", 4, 499, "NOT ENOUGH COINS", 4, 499,
                                     "THIS UPGRADE COSTS 500\nYOU HAVE 499 COINS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeCarsTest, AFailedStartShowsItsReasonInsteadOfATimerAndStoresNone) {
    GameShop::IS().mTotalCoins = 499;
    Press(UpgradeParameter::Brake);
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS");
    EXPECT_EQ(TextAt(kTimer), "");
    EXPECT_EQ(TextAt(kReason), "THIS UPGRADE COSTS 500\nYOU HAVE 499 COINS");
    EXPECT_FALSE(Shown(kUpgradeNow));
    EXPECT_FALSE(Pending(UpgradeParameter::Brake));
    // With this flag off, later frames leave the headline and the reason as they are, which the
    // wait below confirms.
    EXPECT_FALSE(upgrades->updateTimerText);
    Wait(1);
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS") << "no refresh overwrites it";
    EXPECT_EQ(TextAt(kReason), "THIS UPGRADE COSTS 500\nYOU HAVE 499 COINS");
}

// ---- Completion ----

// A clock gone back (set back, another time zone, a daylight-saving fall-back) gains nothing:
// the timer restarts from the moment the setback is seen.
TEST_F(UpgradeCarsTest, AClockSetBackRestartsTheTimerFromNow) {
    Press(UpgradeParameter::Speed);
    Wait(600);
    // 600 - 660 puts the clock 60 s before kStart, and the stamp follows it there. The full 1800 s
    // then count from that point, so the step lands at kStart + 1741 s and not at the first
    // timer's kStart + 1801 s.
    Wait(-660);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(
        PlayerPrefs::GetString(UpgradeCars::StampKey(0, UpgradeCars::Of(UpgradeParameter::Speed))),
        TickStampText(kStart - 60 * Clock::kTicksPerSecond));
    EXPECT_EQ(TextAt(kTimer), "30 : 00 MIN");
    Wait(1800);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4);
    Wait(1);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Pending(UpgradeParameter::Speed));
}

TEST_F(UpgradeCarsTest, AStartAfterTheClockWentBackKeepsTheTimerAndRestartsIt) {
    const float before = Rating(UpgradeParameter::Brake);
    Press(UpgradeParameter::Brake);
    // Moved without a frame, so the running game does not see the setback and the next start has
    // to find it from the stored stamp, which now lies in the future.
    Clock::AdvanceSeconds(-3600);  // the next start is an hour west of this one
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Rating(UpgradeParameter::Brake), before);
    EXPECT_EQ(Coins(), 1000);
    EXPECT_EQ(upgrades->CarNoDiffBrake.at(0), 0u);
    EXPECT_EQ(
        PlayerPrefs::GetString(UpgradeCars::StampKey(0, UpgradeCars::Of(UpgradeParameter::Brake))),
        TickStampText(NowTicks()));
    Press(UpgradeParameter::Brake);
    EXPECT_EQ(TextAt(kTimer), "30 : 00 MIN");
}

// The wait is not lost to a short purse: the due timer stays until the coins pay for it.
TEST_F(UpgradeCarsTest, ACompletionShortOfCoinsKeepsTheTimerAndSaysSo) {
    Press(UpgradeParameter::Speed);
    GameShop::IS().mTotalCoins = 100;  // spent elsewhere during the wait
    Wait(1800);
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS") << "the completion will not be paid";
    Wait(1);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Pending(UpgradeParameter::Speed));
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS");
    Wait(5);
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS");
    // The due timer is paid by the time the popup has been closed and opened again, 700 - 500
    // leaving 200, with no second wait.
    GameShop::IS().mTotalCoins = 700;  // earned again
    Tap(kClose);
    Press(UpgradeParameter::Speed);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
    EXPECT_EQ(Coins(), 200);
    EXPECT_FALSE(Pending(UpgradeParameter::Speed));
    EXPECT_EQ(TextAt(kHeadline), "UPGRADED SUCCESSFULLY");
}

TEST_F(UpgradeCarsTest, ATimerDueAtAStartTheCoinsCannotPayWaitsForALaterStart) {
    const float before = Rating(UpgradeParameter::Steering);
    Press(UpgradeParameter::Steering);
    GameShop::IS().mTotalCoins = 100;
    // StartGame rebuilds the profile from the store, so a coin count that is not saved here would
    // not reach the next start.
    GameShop::IS().Save();
    Clock::AdvanceSeconds(3 * 3600);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Rating(UpgradeParameter::Steering), before);
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(Pending(UpgradeParameter::Steering)) << "thirty minutes of waiting kept";
    Press(UpgradeParameter::Steering);
    EXPECT_EQ(TextAt(kHeadline), "NOT ENOUGH COINS");
    GameShop::IS().mTotalCoins = 600;
    GameShop::IS().Save();
    // The clock has not moved since the last start: the timer was due all along and only the coins
    // were short. 600 - 500 leaves 100.
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(Rating(UpgradeParameter::Steering), before + 0.5f);
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(Pending(UpgradeParameter::Steering));
}

TEST_F(UpgradeCarsTest, TimersOfSeveralCarsAndParametersCompleteEachOnItsOwnTime) {
    struct Timer {
        UpgradeParameter parameter;
        int car;
        float before;
    };
    const Timer timers[] = {{UpgradeParameter::Speed, 0, 4},
                            {UpgradeParameter::Brake, 1, 5},
                            {UpgradeParameter::Steering, 2, 5.5f},
                            {UpgradeParameter::Speed, 5, 5}};
    GameShop::IS().mTotalCoins = 5000;
    for (const Timer& timer : timers) {
        Press(timer.parameter, timer.car);
        Tap(kClose);
        Wait(600);
    }
    // Started at 0, 600, 1200 and 1800 s (each tap pair takes no clock time); now at 2400.
    auto done = [&](const Timer& timer) {
        return Rating(timer.parameter, timer.car) == timer.before + 0.5f &&
               !Pending(timer.parameter, timer.car);
    };
    EXPECT_TRUE(done(timers[0]));
    EXPECT_FALSE(done(timers[1])) << "600 s later, due at 2401";
    Wait(1);
    EXPECT_TRUE(done(timers[1]));
    EXPECT_FALSE(done(timers[2]));
    // Each timer completes 1801 s after its own start: the third, from 1200 s, at 3001 s and the
    // fourth, from 1800 s, at 3601 s, which are the moments these waits reach.
    Wait(600);
    EXPECT_TRUE(done(timers[2]));
    EXPECT_FALSE(done(timers[3]));
    Wait(600);
    EXPECT_TRUE(done(timers[3]));
    EXPECT_EQ(Coins(), 5000 - 4 * 500);
    Frame(15);
    EXPECT_FALSE(Shown(kPopup)) << "closing the popup does not stop its timer";
}

// ---- Restarts ----

TEST_F(UpgradeCarsTest, ATimerDueAtTheNextStartCompletesAsTheMenuStarts) {
    Press(UpgradeParameter::Acceleration, 0);
    Clock::AdvanceSeconds(3 * 3600);  // the game is closed meanwhile
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(GameShop::IS().CurAccln[0], 3.5f);
    EXPECT_EQ(Coins(), 500);
    EXPECT_FALSE(Pending(UpgradeParameter::Acceleration));
    EXPECT_FALSE(Shown(kPopup));
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(GameShop::IS().CurAccln[0], 3.5f) << "the step was saved, and applied once";
}

TEST_F(UpgradeCarsTest, ARestoredTimerWaitsForItsPopupOnceDue) {
    Press(UpgradeParameter::Brake, 0);
    Clock::AdvanceSeconds(1000);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(upgrades->CarNoDiffBrake.at(0), 1000u);
    // 1000 + 900 = 1900 s, past the 1801 s at which a timer started in this run would complete.
    // One restored before it was due stays pending until its popup is opened, unlike one already
    // due when the menu starts.
    Wait(900);
    EXPECT_EQ(GameShop::IS().CurBrake[0], 4.5f) << "restored timers carry no readiness flag";
    EXPECT_TRUE(Pending(UpgradeParameter::Brake));
    Press(UpgradeParameter::Brake, 0);
    EXPECT_EQ(GameShop::IS().CurBrake[0], 5);
    EXPECT_FALSE(Pending(UpgradeParameter::Brake));
    EXPECT_EQ(TextAt(kHeadline), "UPGRADED SUCCESSFULLY");
    EXPECT_FALSE(Shown(kUpgradeNow));
}

TEST_F(UpgradeCarsTest, ReopeningADueTimerAfterAnotherPopupReadsSuccessNotThatCountdown) {
    Press(UpgradeParameter::Brake, 0);
    Clock::AdvanceSeconds(1000);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Wait(900);
    // The speed popup leaves 30 : 00 in a label both timers share. The brake timer, by now 1900 s
    // old, must clear it when its own popup opens.
    Press(UpgradeParameter::Speed, 0);  // a fresh timer: 30 : 00 left
    EXPECT_EQ(TextAt(kTimer), "30 : 00 MIN");
    Tap(kClose);
    Press(UpgradeParameter::Brake, 0);  // due: completes as it opens
    EXPECT_EQ(GameShop::IS().CurBrake[0], 5);
    EXPECT_EQ(TextAt(kHeadline), "UPGRADED SUCCESSFULLY");
    EXPECT_EQ(TextAt(kTimer), "");
    EXPECT_FALSE(Shown(kUpgradeNow)) << "nothing is left to pay for";
}

TEST_F(UpgradeCarsTest, PendingTimersCarryOverToTheOtherSaveSlot) {
    Press(UpgradeParameter::Speed, 0);
    Clock::AdvanceSeconds(2000);
    // Stamp keys carry no slot prefix, while profile keys start with Guest or Fb. The timer
    // therefore follows the player to the other slot, and its step goes to the profile loaded
    // there.
    loginMode = "Facebook";
    ASSERT_NO_FATAL_FAILURE(StartGame());
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("FbCurSpeed[0]"), 4.5f) << "applied to the profile loaded";
    EXPECT_FALSE(PlayerPrefs::HasKey("GuestCurSpeed[0]"));
}

TEST_F(UpgradeCarsTest, ReopeningARunningTimerAfterARestartShowsItsTimeLeft) {
    Press(UpgradeParameter::Steering, 0);
    // 1800 - 570 = 1230 s, shown as 20 : 30. The unchanged stamp checked at the end shows that
    // neither the restart nor reopening begins the wait again.
    Clock::AdvanceSeconds(570);
    ASSERT_NO_FATAL_FAILURE(StartGame());
    Press(UpgradeParameter::Steering, 0);
    EXPECT_EQ(TextAt(kTimer), "20 : 30 MIN");
    EXPECT_EQ(TextAt(kPrice), "50") << "1230 s is between the bands: a fresh component's price";
    EXPECT_EQ(PlayerPrefs::GetString("CarNo0UpgradeSteeringClickTime"), TickStampText(kStart));
}

// ---- The upgrade-now price ----

TEST_F(UpgradeCarsTest, ThePriceFallsByBandsAndHoldsBetweenThem) {
    struct Step {
        int elapsed;
        const char* price;
        const char* timer;
    };
    const Step steps[] = {
        {0, "50", "30 : 00 MIN"},    {540, "50", "21 : 00 MIN"},  {541, "50", "20 : 59 MIN"},
        {599, "50", "20 : 01 MIN"},  {600, "30", "20 : 00 MIN"},  {1140, "30", "11 : 00 MIN"},
        {1141, "30", "10 : 59 MIN"}, {1200, "10", "10 : 00 MIN"}, {1740, "10", "1 : 00 MIN"},
        {1741, "10", "0 : 59 MIN"},  {1799, "10", "0 : 01 MIN"},
    };
    Press(UpgradeParameter::Speed);
    int now = 0;
    for (const Step& step : steps) {
        // Waits are differences, so the elapsed times must rise down the table; a fall would set
        // the clock back. The price drops to 30 at 600 s and to 10 at 1200 s; the rows just after
        // 540, 1140 and 1740 s lie between the bands and keep the price shown last.
        Wait(step.elapsed - now);
        now = step.elapsed;
        EXPECT_EQ(TextAt(kPrice), step.price) << "at " << step.elapsed << " s";
        EXPECT_EQ(TextAt(kTimer), step.timer) << "at " << step.elapsed << " s";
    }
}

TEST_F(UpgradeCarsTest, AnotherTimersPopupShowsThePriceLeftOverFromTheLastOne) {
    GameShop::IS().mTotalCoins = 5000;
    Press(UpgradeParameter::Speed, 0);
    Tap(kClose);
    // 930 + 570 = 1500 s for the speed timer, while the brake timer will have only 570 s behind it
    // and 1230 s left, as in the restart test. There the price read 50; here the speed popup has
    // just set 10, and that stays.
    Wait(930);
    Press(UpgradeParameter::Brake, 1);
    Tap(kClose);
    Wait(570);  // speed of car 0: 300 s left (price 10); brake of car 1: 1230 s left
    Press(UpgradeParameter::Speed, 0);
    EXPECT_EQ(TextAt(kPrice), "10");
    Tap(kClose);
    Press(UpgradeParameter::Brake, 1);
    EXPECT_EQ(TextAt(kTimer), "20 : 30 MIN");
    EXPECT_EQ(TextAt(kPrice), "10") << "between the bands the last price holds";
}

// ---- Upgrade now ----

struct PayNow {
    const char* name;
    int diamonds;
    int coins;  // when the button is pressed
    // Whether the not-enough-diamonds panel opens; a shortage of coins shows in the headline
    // instead.
    bool panel;
    int diamondsAfter;
    int coinsAfter;
    float speedAfter;
    bool pendingAfter;
    const char* headline;
};

void PrintTo(const PayNow& row, std::ostream* out) {
    *out << row.name;
}

class UpgradeNow : public UpgradeCarsTest, public ::testing::WithParamInterface<PayNow> {};

TEST_P(UpgradeNow, PaysDiamondsOnlyForAStepTheCoinsCanPay) {
    const PayNow& row = GetParam();
    GameShop::IS().mTotalDiamonds = row.diamonds;
    Press(UpgradeParameter::Speed);
    Wait(10);
    // Set only now because starting the timer itself needs 500 coins. After 10 s the price is
    // still 50 diamonds: 100 leaves 50, 50 leaves 0, and 49 opens the panel. With 499 coins the
    // diamonds are not touched.
    GameShop::IS().mTotalCoins = row.coins;
    Tap(kUpgradeNow);
    EXPECT_EQ(Shown(kNoDiamonds), row.panel);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, row.diamondsAfter);
    EXPECT_EQ(Coins(), row.coinsAfter);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], row.speedAfter);
    EXPECT_EQ(Pending(UpgradeParameter::Speed), row.pendingAfter);
    EXPECT_EQ(TextAt(kHeadline), row.headline);
    Wait(1);
    EXPECT_EQ(TextAt(kHeadline), row.headline) << "a frame later";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UpgradeNow,
    ::testing::Values(
        PayNow{"EnoughOfBoth", 100, 1000, false, 50, 500, 4.5f, false, "UPGRADED SUCCESSFULLY"},
        PayNow{"ExactlyThePrice", 50, 500, false, 0, 0, 4.5f, false, "UPGRADED SUCCESSFULLY"},
        PayNow{"ShortOfDiamonds", 49, 1000, true, 49, 1000, 4, true, "UPGRADING IN"},
        PayNow{"ShortOfCoins", 100, 499, false, 100, 499, 4, true, "NOT ENOUGH COINS"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpgradeCarsTest, TheNotEnoughDiamondsPanelClosesAndTheTimerRunsOn) {
    GameShop::IS().mTotalDiamonds = 0;
    Press(UpgradeParameter::Speed);
    Tap(kUpgradeNow);
    ASSERT_TRUE(Shown(kNoDiamonds));
    Tap(kNoDiamondsOk);
    Frame(15);
    EXPECT_FALSE(Shown(kNoDiamonds));
    EXPECT_TRUE(Shown(kPopup));
    Wait(1801);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
}

TEST_F(UpgradeCarsTest, AfterPayingTheLaterDueMomentAddsNothingMore) {
    Press(UpgradeParameter::Speed);
    Tap(kUpgradeNow);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
    // The 500 coins left would pay for a second step, so a timer that had outlived the payment
    // would show up here as a rating of 5 and an empty purse.
    Wait(1801);
    EXPECT_EQ(GameShop::IS().CurSpeed[0], 4.5f);
    EXPECT_EQ(Coins(), 500);
}

TEST_F(UpgradeCarsTest, EveryPartOfThePopupsLandsWhereTheMenuAddressesIt) {
    namespace L = upgradepopup;
    // The popups are walked by child index, and the parts found must be the very objects the
    // component points to. The walk starts from the component's pointers because both popups are
    // hidden at this time. Reordering the children of a card means changing the upgradepopup
    // indices with them.
    Transform* popup = upgrades->UpgradeInfoPopup->transform();
    Transform* card = popup->GetChild(L::kCard);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->GetChild(L::kHeader)->GetChild(0)->GetComponent<Text>(), upgrades->TopText);
    EXPECT_EQ(card->GetChild(L::kTimerFrame)->GetChild(0)->GetComponent<Text>(),
              upgrades->TimerText);
    EXPECT_EQ(card->GetChild(L::kUpgradeNow)->gameObject(), upgrades->UpgradeNowButton);
    EXPECT_EQ(card->GetChild(L::kUpgradeNow)->GetChild(L::kPrice)->GetComponent<Text>(),
              upgrades->MiddleText);
    EXPECT_EQ(card->GetChild(L::kClose)->name(), "Close");
    Transform* panel = upgrades->NotEnoughDiamondsToUpgradeNowPanel->transform();
    EXPECT_EQ(panel->GetSiblingIndex(), popup->GetSiblingIndex() + 1);
    EXPECT_EQ(panel->GetChild(L::kCard)->GetChild(L::kOk)->name(), "Ok");
    EXPECT_FALSE(upgrades->UpgradeInfoPopup->activeSelf()) << "hidden at the start";
    EXPECT_FALSE(upgrades->NotEnoughDiamondsToUpgradeNowPanel->activeSelf());
    EXPECT_EQ(ErrorLines(), 0) << "a part was built at another index";
}

}  // namespace
}  // namespace rd::test
