// The car shop in the real menu scene: stepping, buying, the messages, the rows, and the timed
// upgrades reached from the rows, on a clock the tests move.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "MenuFixture.hpp"
#include "menus/ShowcaseTurntable.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

// The tests check only the time that passes after this moment, moved forward by Wait.
constexpr std::uint64_t kStart = 638'500'000'000'000'000;
constexpr const char* kShop = "GameUi/Shop";
constexpr const char* kBuy = "GameUi/Shop/Buy";
constexpr const char* kBuyLabel = "GameUi/Shop/Buy/Text";
constexpr const char* kOwned = "GameUi/Shop/Owned";
constexpr const char* kMessagePanel = "GameUi/NotEnoughCoinsDiamonds";
constexpr const char* kMessage = "GameUi/NotEnoughCoinsDiamonds/Board/Message";
constexpr const char* kMessageClose = "GameUi/NotEnoughCoinsDiamonds/Board/Close";
constexpr const char* kHeadline = "GameUi/Shop/UpgradeInfoPopup/Card/Header/Title";
constexpr const char* kTimer = "GameUi/Shop/UpgradeInfoPopup/Card/TimerFrame/TimerText";
constexpr const char* kPrice = "GameUi/Shop/UpgradeInfoPopup/Card/UpgradeNow/MiddleText";
constexpr const char* kCoinsLine = "GameUi/Shop/UpgradeInfoPopup/Card/TimerFrame/CoinsText";
constexpr const char* kReason = "GameUi/Shop/UpgradeInfoPopup/Card/TimerFrame/ReasonText";
constexpr const char* kUpgradeNow = "GameUi/Shop/UpgradeInfoPopup/Card/UpgradeNow";
constexpr const char* kPopupClose = "GameUi/Shop/UpgradeInfoPopup/Card/Close";
constexpr const char* kNoDiamonds = "GameUi/Shop/NotEnoughDiamondsPanel";
// These are the names of the row objects below the shop, so they must match the scene exactly,
// capitals included.
constexpr const char* kRows[] = {"SPEED", "ACCELERATION", "BRAKE", "STEERING"};

// Row("BRAKE", "Value") gives "GameUi/Shop/BRAKE/Value".
std::string Row(const char* row, const char* part) {
    return std::string{kShop} + "/" + row + "/" + part;
}

// The shop opened the way a player reaches it, on a frozen clock, with the profile as the test
// stored it.
class GameUiShop : public MenuFixture {
  protected:
    // The clock is frozen before any test opens the scene, so all upgrade times start from a known
    // moment. It is shared by the process, so the destructor releases it; otherwise later tests
    // would run on a stopped clock.
    GameUiShop() { Clock::Freeze(kStart); }
    ~GameUiShop() override { Clock::Reset(); }

    // Tests change the profile in memory first and then call this, which stores it before the
    // scene opens. A failed ASSERT here leaves only this helper, so callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void OpenShop() {
        StoreProfile();
        Open();
        GoTo(Scr::ShopScr);
        ASSERT_EQ(GameUi::GameScr, Scr::ShopScr);
    }
    // Moves the frozen clock and lets a frame see it.
    void Wait(std::int64_t seconds) {
        Clock::AdvanceSeconds(seconds);
        Frame();
    }
    static GameShop& Profile() { return GameShop::IS(); }
    // A bar that is not found gives -1, which matches no expected fill, so the check fails without
    // a crash.
    static float Fill(const std::string& path) {
        GameObject* bar = GameObject::Find(path);
        return bar ? bar->GetComponent<Image>()->fillAmount() : -1;
    }
    // Both showcases must agree. For car 5, child 5 has to be active and the other children
    // inactive in each of them; one wrong child gives false.
    bool ShowcaseShowsOnly(int car) const {
        for (GameObject* showcase : {menu->mShopCars, menu->mShopCars2}) {
            for (int i = 0; i < showcase->transform()->childCount(); ++i) {
                if (showcase->transform()->GetChild(i)->gameObject()->activeSelf() != (i == car))
                    return false;
            }
        }
        return true;
    }
    // A click is recognised by its sound still playing. An earlier tap may have left it running,
    // so tests call Unclick just before the action they want to judge.
    bool Clicked() const { return menu->MusicClickShort->isPlaying(); }
    void Unclick() { menu->MusicClickShort->Stop(); }
};

// ---- Stepping through the cars ----

struct Step {
    // One press of an arrow: the car chosen before it, the button's object name and the car
    // expected after it.
    int from;
    const char* arrow;
    int to;
};

// GoogleTest finds this function by the type of its argument and uses it to describe a parameter,
// so a failure reads "Next from 15" rather than a dump of bytes.
void PrintTo(const Step& step, std::ostream* out) {
    *out << step.arrow << " from " << step.from;
}

// The parameter interface is added to the shop fixture, so the parameterized tests keep its
// helpers and its frozen clock.
class ShopSteps : public GameUiShop, public ::testing::WithParamInterface<Step> {};

TEST_P(ShopSteps, TheArrowsStepOneCarWrappingRoundAndSaveTheChoiceWithoutAClick) {
    PrepareGuestProfile();
    Profile().CarSel = GetParam().from;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_TRUE(ShowcaseShowsOnly(GetParam().from));
    ASSERT_TRUE(Shown("GameUi/Shop/DragHint"));
    Unclick();
    Tap(std::string{kShop} + "/" + GetParam().arrow);
    EXPECT_EQ(Profile().CarSel, GetParam().to);
    EXPECT_TRUE(ShowcaseShowsOnly(GetParam().to));
    // The key is the slot's name followed by the field, and the default of -1 cannot be mistaken
    // for a car.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestCarSel", -1), GetParam().to) << "saved";
    EXPECT_FALSE(Shown("GameUi/Shop/DragHint")) << "hidden once the car changes";
    EXPECT_FALSE(Clicked());
}

// Cars are numbered 0 to 15. The first two steps cross the ends, from 0 back to 15 and from 15 on
// to 0; the other two are plain steps in the middle.
INSTANTIATE_TEST_SUITE_P(Arrows, ShopSteps,
                         ::testing::Values(Step{0, "Previous", 15}, Step{15, "Next", 0},
                                           Step{5, "Next", 6}, Step{5, "Previous", 4}));

// The child is checked once before the shop has been opened and again back on the main menu, since
// leaving the shop must not bring it back. The check goes by position, so an object placed first
// under the menu becomes the one expected to vanish.
TEST_F(GameUiShop, TheShopRefreshHidesTheMenusFirstChildForGood) {
    PrepareGuestProfile();
    StoreProfile();
    Open();
    EXPECT_TRUE(menu->gameObject()->transform()->GetChild(0)->gameObject()->activeSelf());
    GoTo(Scr::ShopScr);
    GoTo(Scr::MenuScr);
    EXPECT_FALSE(menu->gameObject()->transform()->GetChild(0)->gameObject()->activeSelf());
}

// ---- Buying ----

TEST_F(GameUiShop, ACarForDiamondsIsBoughtWithDiamondsAndShowsItsUpgradesAtOnce) {
    PrepareGuestProfile();
    Profile().CarSel = 3;
    // The car costs 500, so 100 diamonds must be left, and the untouched coins show that only one
    // currency was charged.
    Profile().mTotalDiamonds = 600;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(Label(kBuyLabel), "500 Diamonds");
    EXPECT_FALSE(Shown(Row("SPEED", "Upgrade")));
    Unclick();
    Tap(kBuy);
    EXPECT_EQ(Profile().mTotalDiamonds, 100);
    EXPECT_EQ(Profile().mTotalCoins, 1000) << "coins untouched";
    // A price of 0 marks a car as owned. The same zero must reach the store, or the car would be
    // for sale again at the next start.
    EXPECT_EQ(Profile().CarPrice[3], 0);
    EXPECT_EQ(Profile().CarSel, 3) << "the selection stays";
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestCarPrice[3]", -1), 0) << "saved";
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalDiamonds", -1), 100);
    // No frame is run after the tap, so the purchase itself has to refresh the button, the owned
    // mark, the rows and the top bar.
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_TRUE(Shown(kOwned));
    for (const char* row : kRows)
        EXPECT_TRUE(Shown(Row(row, "Upgrade"))) << row;
    EXPECT_EQ(Label("GameUi/TopBar/Diamonds/Count"), "100");
}

TEST_F(GameUiShop, ACarForCoinsIsBoughtWithCoins) {
    PrepareGuestProfile();
    Profile().CarSel = 1;
    // Of 2500 coins the price takes 2000 and leaves 500, while the diamonds keep their starting
    // 100.
    Profile().mTotalCoins = 2500;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(Label(kBuyLabel), "2000 Coins");
    Tap(kBuy);
    EXPECT_EQ(Profile().mTotalCoins, 500);
    EXPECT_EQ(Profile().mTotalDiamonds, 100);
    EXPECT_EQ(Profile().CarPrice[1], 0);
    EXPECT_TRUE(Shown(kOwned));
}

// A refusal is set up by the car, the two balances and the city that is locked; the message is the
// exact text the panel must show.
struct Refusal {
    const char* name;
    int car;
    int coins;
    int diamonds;
    int lockedCity;  // -1: every city open
    const char* message;
};

void PrintTo(const Refusal& row, std::ostream* out) {
    *out << row.name;
}

class ShopRefusals : public GameUiShop, public ::testing::WithParamInterface<Refusal> {};

TEST_P(ShopRefusals, ShowTheirMessageHideTheTopBarAndChargeNothingUntilClosed) {
    const Refusal& row = GetParam();
    PrepareGuestProfile();
    Profile().CarSel = row.car;
    Profile().mTotalCoins = row.coins;
    Profile().mTotalDiamonds = row.diamonds;
    // A city is locked while its price is above zero, and 1000 merely stands for such a price.
    // City 0 is not touched. With lockedCity at -1 no index matches, so the three others are all
    // open.
    for (std::size_t city = 1; city < 4; ++city)
        Profile().CityPrice[city] = static_cast<int>(city) == row.lockedCity ? 1000 : 0;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    ASSERT_TRUE(Shown("GameUi/TopBar"));
    Unclick();
    Tap(kBuy);
    EXPECT_TRUE(Shown(kMessagePanel));
    EXPECT_EQ(Label(kMessage), row.message);
    EXPECT_TRUE(GameUi::HideTopBarPanel);
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(Profile().mTotalCoins, row.coins);
    EXPECT_EQ(Profile().mTotalDiamonds, row.diamonds);
    // A price still above zero means that the car was not handed over.
    EXPECT_GT(Profile().CarPrice[static_cast<std::size_t>(row.car)], 0);

    Tap(kMessageClose);
    EXPECT_FALSE(Shown(kMessagePanel));
    EXPECT_FALSE(GameUi::HideTopBarPanel);
    EXPECT_TRUE(Shown("GameUi/TopBar"));
}

// The first two rows are short of money: 3999 coins for car 2, and 499 diamonds for a car that
// costs 500. The next three can pay, so only the locked city stops them. The last row fails on
// both counts, with 1999 coins and city 3 locked, and must show the money message: the balance is
// checked before the city.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopRefusals,
    ::testing::Values(
        Refusal{"CoinsShort", 2, 3999, 100, -1, "NOT ENOUGH COINS/DIAMONDS AVAILABLE"},
        Refusal{"DiamondsShort", 3, 100000, 499, -1, "NOT ENOUGH COINS/DIAMONDS AVAILABLE"},
        Refusal{"DubaiLocked", 5, 5000, 100, 1, "UNLOCK DUBAI CITY TO GET THIS VHEHICLE"},
        Refusal{"TorontoLocked", 11, 0, 900, 2, "UNLOCK TORONTO CITY TO GET THIS VHEHICLE"},
        Refusal{"CapeTownLocked", 12, 1000, 0, 3, "UNLOCK CAPETOWN CITY TO GET THIS VHEHICLE"},
        Refusal{"MoneyBeforeCity", 13, 1999, 100, 3, "NOT ENOUGH COINS/DIAMONDS AVAILABLE"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUiShop, BuyingCarZeroOnlySavesAndClicks) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_FALSE(Shown(kBuy)) << "car 0 is owned from the start";
    // The new amount is only in memory at this point, so finding 1234 in the store afterwards
    // shows that BuyCar saved the profile.
    Profile().mTotalCoins = 1234;  // not saved yet
    Unclick();
    // The method is called directly because the Buy button is hidden for an owned car and could
    // not be tapped.
    menu->BuyCar();
    EXPECT_TRUE(Clicked());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), 1234) << "saved";
    EXPECT_EQ(Profile().mTotalCoins, 1234);
    EXPECT_EQ(Profile().CarPrice[0], 0);
    EXPECT_FALSE(Shown(kMessagePanel));
}

// ---- The rows ----

TEST_F(GameUiShop, AnOwnedCarShowsItsMarkItsUpgradesAndItsValuesAsBars) {
    PrepareGuestProfile();
    // This lies above the car's maximum of 7 on purpose, to show that neither the number nor the
    // bar is cut down to the maximum.
    Profile().CurAccln[0] = 7.25f;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_FALSE(Shown(kBuy));
    EXPECT_TRUE(Shown(kOwned));
    // Car 0: speed 4 of 7, acceleration 3 of 7 (raised to 7.25 here), brake 4.5 of 7.5,
    // steering 3.5 of 7.5.
    struct Expected {
        const char* row;
        const char* value;
        float current;
        float maximum;
    };
    // A bar's fill is the value divided by ten: 4 gives 0.4, and 7.25 gives 0.725, beyond the
    // maximum bar's 0.7. The text drops needless decimals, so a speed of 4 reads "4" and not
    // "4.0".
    const Expected rows[] = {{"SPEED", "4", 0.4f, 0.7f},
                             {"ACCELERATION", "7.25", 0.725f, 0.7f},
                             {"BRAKE", "4.5", 0.45f, 0.75f},
                             {"STEERING", "3.5", 0.35f, 0.75f}};
    for (const Expected& row : rows) {
        EXPECT_TRUE(Shown(Row(row.row, "Upgrade"))) << row.row;
        EXPECT_EQ(Label(Row(row.row, "Value")), row.value) << row.row;
        EXPECT_FLOAT_EQ(Fill(Row(row.row, "Bars/Current")), row.current) << row.row;
        EXPECT_FLOAT_EQ(Fill(Row(row.row, "Bars/Maximum")), row.maximum) << row.row;
    }
    EXPECT_EQ(Label("GameUi/Shop/NamePlate/Name"), "FIRE TRUCK 01");
}

TEST_F(GameUiShop, ACarForSaleShowsItsPriceAndNoUpgrades) {
    PrepareGuestProfile();
    Profile().CarSel = 9;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    EXPECT_EQ(Label(kBuyLabel), "2000 Coins");
    EXPECT_FALSE(Shown(kOwned));
    for (const char* row : kRows)
        EXPECT_FALSE(Shown(Row(row, "Upgrade"))) << row;
    EXPECT_EQ(Label(Row("SPEED", "Value")), "5");
    // Stepping from car 9 to 10 and 11 must refresh the price, its currency and the values: 2000
    // coins, 4000 coins, then 500 diamonds, with the speed going from 5 to 7.
    Tap("GameUi/Shop/Next");
    EXPECT_EQ(Label(kBuyLabel), "4000 Coins");
    Tap("GameUi/Shop/Next");
    EXPECT_EQ(Label(kBuyLabel), "500 Diamonds");
    EXPECT_EQ(Label(Row("SPEED", "Value")), "7");
}

// ---- The showroom ----

TEST_F(GameUiShop, TheCarTurnsOnItsStandAndFollowsADragOfTheShowroom) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Transform* car = menu->mShopCars->transform();
    const float before = car->localEulerAngles().y;
    Frame(30);
    const float turned = car->localEulerAngles().y;
    EXPECT_NE(turned, before) << "the stand turns by itself";

    // A finger on the bare showroom right of the car, dragged 100 pixels to the right.
    engine->GetSystem<UiSystem>()->layout().Run();
    const Vector2 from{1000, 300};
    script->PointerDown(from);
    Frame();
    const float held = car->localEulerAngles().y;
    // Ten frames with the finger down and still would turn the car visibly if the stand kept
    // moving by itself, so the angle must stay the same before the drag is measured.
    Frame(10);
    EXPECT_FLOAT_EQ(car->localEulerAngles().y, held) << "a held car stands still";
    script->PointerMove(from + Vector2{100, 0});
    Frame();
    const float dragged = car->localEulerAngles().y;
    // Dragging 100 pixels at 0.4 degrees each makes 40 degrees, and moving right lowers the angle,
    // hence the minus. DeltaAngle takes the short way round: from 10 to 330 it gives -40, where
    // plain subtraction would give 320.
    EXPECT_NEAR(Mathf::DeltaAngle(held, dragged), -40, 0.5f) << "0.4 degrees a pixel";
    script->PointerUp();
    Frame(10);
    EXPECT_NE(car->localEulerAngles().y, dragged) << "let go, it turns on";
}

TEST_F(GameUiShop, ADragStartedOnAControlTurnsNothing) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    auto* turntable = menu->mGameShop->GetComponent<ShowcaseTurntable>();
    ASSERT_NE(turntable, nullptr);
    // The layout is run by hand so that the row's screen rectangle is up to date when its centre
    // is read below.
    engine->GetSystem<UiSystem>()->layout().Run();
    const Vector2 row = GameObject::Find(Row("BRAKE", "Caption"))
                            ->GetComponent<RectTransform>()
                            ->screenRect()
                            .center();
    script->PointerDown(row);
    Frame();
    // The finger moves 60 pixels after going down on the caption. The turntable must still not
    // count as held, because the press began on a control and not on the bare showroom.
    script->PointerMove(row + Vector2{60, 0});
    Frame();
    EXPECT_FALSE(turntable->held());
    script->PointerUp();
    Frame();
}

// ---- Upgrades from the rows ----

TEST_F(GameUiShop, ARowsUpgradeButtonOpensThePopupAndTheValueRisesOnTheTickClock) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Tap(Row("BRAKE", "Upgrade"));
    ASSERT_TRUE(Shown(kHeadline));
    EXPECT_EQ(Label(kHeadline), "UPGRADING IN");
    EXPECT_EQ(Label(kTimer), "30 : 00 MIN");
    EXPECT_EQ(Label(kPrice), "50");
    // The moment of the press is stored under the car's number and the row's name, and it stays
    // there for as long as the upgrade runs.
    EXPECT_TRUE(PlayerPrefs::HasKey("CarNo0UpgradeBrakeClickTime"));
    // Thirty minutes are 1800 seconds. At exactly that point the step is still pending; the second
    // added below takes it past the wait.
    Wait(1800);
    EXPECT_EQ(Label(Row("BRAKE", "Value")), "4.5") << "due only past the wait";
    EXPECT_EQ(Label(kReason), "") << "nothing paid yet";
    Wait(1);
    Frame();  // the shop's refresh runs before the timers in a frame: it shows the step next
    EXPECT_EQ(Label(Row("BRAKE", "Value")), "5");
    EXPECT_FLOAT_EQ(Fill(Row("BRAKE", "Bars/Current")), 0.5f);
    // The 500 coins are taken when the step is finished, not when the button is pressed, so the
    // starting 1000 drop only now.
    EXPECT_EQ(Profile().mTotalCoins, 500);
    EXPECT_EQ(Label(kHeadline), "UPGRADED SUCCESSFULLY");
    EXPECT_EQ(Label(kReason), "500 COINS PAID");
    // The stored press time has to go once the step is paid; while it exists, the upgrade counts
    // as running.
    EXPECT_FALSE(PlayerPrefs::HasKey("CarNo0UpgradeBrakeClickTime"));
    Tap(kPopupClose);
    Settle();
    EXPECT_FALSE(Shown(kHeadline));
}

TEST_F(GameUiShop, EachUpgradeButtonShowsTheCoinsItsStepCosts) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    for (const char* row : kRows) {
        EXPECT_EQ(Label(Row(row, "Upgrade/Text")), "500") << row;
    }
    // The price is the profile's: a dearer brake reads its own price from the next frame on.
    Profile().UpgradeBrakeCoins = 650;
    Frame();
    EXPECT_EQ(Label(Row("BRAKE", "Upgrade/Text")), "650");
    EXPECT_EQ(Label(Row("SPEED", "Upgrade/Text")), "500");
    // The popup must quote the same changed price as the button, not the usual 500.
    Tap(Row("BRAKE", "Upgrade"));
    EXPECT_EQ(Label(kCoinsLine), "COSTS 650 COINS WHEN DONE");
}

// What the popup's box holds after a press: the time and the coins the step will take, or
// why no timer started.
struct PressCase {
    // An empty timer, coinsLine or reason means that the label must be blank, so text left over
    // from another state fails the case. The upgradeNow field says whether the button for paying
    // with diamonds is shown.
    const char* name;
    int coins;
    bool atMaximum;
    const char* headline;
    const char* timer;
    const char* coinsLine;
    const char* reason;
    bool upgradeNow;
};

void PrintTo(const PressCase& row, std::ostream* out) {
    *out << row.name;
}

class ShopPress : public GameUiShop, public ::testing::WithParamInterface<PressCase> {};

TEST_P(ShopPress, ThePopupSaysWhatTheStepCostsOrWhatIsMissing) {
    const PressCase& row = GetParam();
    PrepareGuestProfile();
    Profile().mTotalCoins = row.coins;
    // Raising car 0's acceleration to its maximum leaves no step to buy, whatever the coins.
    if (row.atMaximum) Profile().CurAccln[0] = Profile().MaxAccln[0];
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Tap(Row("ACCELERATION", "Upgrade"));
    Frame();
    EXPECT_EQ(Label(kHeadline), row.headline);
    EXPECT_EQ(Label(kTimer), row.timer);
    EXPECT_EQ(Label(kCoinsLine), row.coinsLine);
    EXPECT_EQ(Label(kReason), row.reason);
    EXPECT_EQ(Shown(kUpgradeNow), row.upgradeNow);
}

// A step costs 500 coins. With 1000 the timer starts, and with 120 it is refused at the press,
// naming both amounts. The row at the maximum also has 1000 coins, so the money cannot be the
// reason for its refusal.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopPress,
    ::testing::Values(PressCase{"Enough", 1000, false, "UPGRADING IN", "30 : 00 MIN",
                                "COSTS 500 COINS WHEN DONE", "", true},
                      PressCase{"CoinsShort", 120, false, "NOT ENOUGH COINS", "", "",
                                "THIS UPGRADE COSTS 500\nYOU HAVE 120 COINS", false},
                      PressCase{"AtMaximum", 1000, true, "MAXIMUM VALUE", "", "",
                                "ACCELERATION IS\nAT ITS MAXIMUM", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GameUiShop, ATimerThatRunsOutWithoutTheCoinsSaysWhatWasMissing) {
    PrepareGuestProfile();
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Tap(Row("STEERING", "Upgrade"));
    // The starting 1000 coins were enough for the press, so the timer is running. Dropping them to
    // 100 afterwards makes the second check, at the end of the wait, the one that fails.
    Profile().mTotalCoins = 100;  // spent elsewhere while the timer ran
    Wait(1801);
    Frame();
    EXPECT_EQ(Label(kHeadline), "NOT ENOUGH COINS");
    EXPECT_EQ(Label(kCoinsLine), "");
    EXPECT_EQ(Label(kReason), "THIS UPGRADE COSTS 500\nYOU HAVE 100 COINS");
    EXPECT_EQ(Profile().mTotalCoins, 100) << "nothing taken";
}

// The first fields set up the press and the rest say what it must leave behind. An empty reason
// means that the popup gives none.
struct UpgradeNowCase {
    const char* name;
    int diamonds;
    int coinsAtThePress;  // spent elsewhere while the timer ran
    bool diamondsPanel;
    const char* headline;
    int diamondsAfter;
    int coinsAfter;
    const char* speedAfter;
    const char* reason;
};

void PrintTo(const UpgradeNowCase& row, std::ostream* out) {
    *out << row.name;
}

class ShopUpgradeNow : public GameUiShop, public ::testing::WithParamInterface<UpgradeNowCase> {};

// Ten minutes into a speed upgrade the price is 30 diamonds.
TEST_P(ShopUpgradeNow, PaysDiamondsOnlyForAnUpgradeTheCoinsCanFinish) {
    const UpgradeNowCase& row = GetParam();
    PrepareGuestProfile();
    Profile().mTotalDiamonds = row.diamonds;
    ASSERT_NO_FATAL_FAILURE(OpenShop());
    Tap(Row("SPEED", "Upgrade"));
    // Ten of the thirty minutes have gone, which has brought the price down from 50 diamonds to
    // 30.
    Wait(600);
    ASSERT_EQ(Label(kPrice), "30");
    // The coins change only after the timer has started; with 499 of them the first press would
    // already have been refused, and there would be nothing to speed up.
    Profile().mTotalCoins = row.coinsAtThePress;
    Tap(kUpgradeNow);
    EXPECT_EQ(Shown(kNoDiamonds), row.diamondsPanel);
    EXPECT_EQ(Label(kHeadline), row.headline);
    EXPECT_EQ(Profile().mTotalDiamonds, row.diamondsAfter);
    EXPECT_EQ(Profile().mTotalCoins, row.coinsAfter);
    EXPECT_EQ(Label(Row("SPEED", "Value")), row.speedAfter);
    EXPECT_EQ(Label(kReason), row.reason);
}

// Enough pays both prices: 100 less 30 diamonds leaves 70, 1000 less 500 coins leaves 500, and the
// speed goes from 4 to 4.5. With 29 diamonds, one too few, the panel opens and the timer runs on.
// With 499 coins, one too few, the step fails before any diamonds are taken, so all 100 stay and
// the diamonds panel does not open.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShopUpgradeNow,
    ::testing::Values(UpgradeNowCase{"Enough", 100, 1000, false, "UPGRADED SUCCESSFULLY", 70, 500,
                                     "4.5", "500 COINS PAID"},
                      UpgradeNowCase{"DiamondsShort", 29, 1000, true, "UPGRADING IN", 29, 1000, "4",
                                     ""},
                      UpgradeNowCase{"CoinsShort", 100, 499, false, "NOT ENOUGH COINS", 100, 499,
                                     "4", "THIS UPGRADE COSTS 500\nYOU HAVE 499 COINS"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
