// UpgradeCars: starting, restoring, checking and completing the upgrade timers, and the popup.
#include "menus/UpgradeCars.hpp"

#include <charconv>

#include "menus/MenuTimers.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

using P = UpgradeCars;

// Each row ties one parameter to its shop fields and to its own maps of stamps, elapsed seconds
// and ready flags, so the code below handles all four alike. The key suffix is part of the stored
// key: changing it would leave running timers unfound. The label also identifies the popup's
// current parameter, so labels must differ.
constexpr std::array<UpgradeCars::Parameter, 4> kParameters{{
    {UpgradeParameter::Speed, "SPEED", "UpgradeSpeedClickTime", &GameShop::CurSpeed,
     &GameShop::MaxSpeed, &GameShop::UpgradeSpeedCoins, &P::CarNoUpgradeSpeedClickTime,
     &P::CarNoDiffSpeed, &P::CarNoIsUpgradeSpeedReady, &P::StartUpgradeSpeedTimer,
     &P::UpgradeSpeed},
    {UpgradeParameter::Acceleration, "ACCELERATION", "UpgradeAccelerationClickTime",
     &GameShop::CurAccln, &GameShop::MaxAccln, &GameShop::UpgradeAcclnCoins,
     &P::CarNoUpgradeAccelerationClickTime, &P::CarNoDiffAcceleration,
     &P::CarNoIsUpgradeAccelerationReady, &P::StartUpgradeAccelerationTimer,
     &P::UpgradeAcceleration},
    {UpgradeParameter::Brake, "BRAKE", "UpgradeBrakeClickTime", &GameShop::CurBrake,
     &GameShop::MaxBrake, &GameShop::UpgradeBrakeCoins, &P::CarNoUpgradeBrakeClickTime,
     &P::CarNoDiffBrake, &P::CarNoIsUpgradeBrakeReady, &P::StartUpgradeBrakeTimer,
     &P::UpgradeBrake},
    {UpgradeParameter::Steering, "STEERING", "UpgradeSteeringClickTime", &GameShop::CurSteer,
     &GameShop::MaxSteer, &GameShop::UpgradeSteerCoins, &P::CarNoUpgradeSteeringClickTime,
     &P::CarNoDiffSteering, &P::CarNoIsUpgradeSteeringReady, &P::StartUpgradeSteeringTimer,
     &P::UpgradeSteering},
}};

// Checked at compile time, so a row out of place stops the build instead of letting Of() return
// another parameter.
constexpr bool InEnumOrder() {
    for (std::size_t i = 0; i < kParameters.size(); ++i) {
        if (static_cast<std::size_t>(kParameters[i].id) != i) return false;
    }
    return true;
}
static_assert(InEnumOrder(), "Of() indexes the parameter table by its enum value");

constexpr std::string_view kUpgrading = "UPGRADING IN";
constexpr std::string_view kUpgraded = "UPGRADED SUCCESSFULLY";
constexpr std::string_view kNotEnoughCoins = "NOT ENOUGH COINS";
constexpr std::string_view kMaximumValue = "MAXIMUM VALUE";
constexpr float kStep = 0.5f;

// "THIS UPGRADE COSTS 500\nYOU HAVE 120 COINS": what the player is short of, in the popup's box.
std::string CoinsNeeded(std::int32_t cost, std::int32_t coins) {
    return "THIS UPGRADE COSTS " + std::to_string(cost) + "\nYOU HAVE " + std::to_string(coins) +
           " COINS";
}

// "SPEED IS\nAT ITS MAXIMUM".
std::string AtMaximum(std::string_view label) {
    return std::string(label) + " IS\nAT ITS MAXIMUM";
}

// A car must index the rating list: car 3 needs at least four entries, and a negative number never
// fits.
bool HasCar(const std::vector<float>& ratings, std::int32_t car) {
    return car >= 0 && static_cast<std::size_t>(car) < ratings.size();
}

// The upgrade-now price by the remaining seconds; between the bands the last price holds.
std::int32_t PriceFor(std::int32_t remaining, std::int32_t previous) {
    // The bands are 21 to 30, 11 to 20 and 1 to 10 minutes. Counting down, 1230 seconds still
    // costs 50 and 1200 costs 30; the last 59 seconds keep the price of 10.
    if (remaining >= 1260 && remaining <= 1800) return 50;
    if (remaining >= 660 && remaining <= 1200) return 30;
    if (remaining >= 60 && remaining <= 600) return 10;
    return previous;
}

}  // namespace

const std::array<UpgradeCars::Parameter, 4>& UpgradeCars::Parameters() {
    return kParameters;
}

const UpgradeCars::Parameter& UpgradeCars::Of(UpgradeParameter parameter) {
    return kParameters[static_cast<std::size_t>(parameter)];
}

// Null for an unknown label, which the callers treat as no timer being shown.
const UpgradeCars::Parameter* UpgradeCars::FindByLabel(std::string_view label) {
    for (const Parameter& parameter : kParameters) {
        if (parameter.label == label) return &parameter;
    }
    return nullptr;
}

// Car 2 and Speed give "CarNo2UpgradeSpeedClickTime". Storing, restoring, restarting and deleting
// all go through here, so they agree on the key.
std::string UpgradeCars::StampKey(std::int32_t car, const Parameter& parameter) {
    std::string key = "CarNo";
    key += std::to_string(car);
    key += parameter.keySuffix;
    return key;
}

// Strictly more than the wait: with 1800 seconds a timer is due from 1801. The countdown therefore
// reaches 0 a second before the timer completes.
bool UpgradeCars::IsDue(std::uint64_t elapsedSeconds) const {
    return elapsedSeconds > WholeSecondsOf(secondsToWaitForUpgrade);
}

// The stamp is taken by reference because a stamp later than now is moved to now, both in the
// caller's map and in the store.
std::uint64_t UpgradeCars::Elapsed(const Parameter& parameter, std::int32_t car,
                                   std::uint64_t& stamp, std::uint64_t now) {
    // The key is spelt only for a restart, so the per-frame pass over the timers builds none.
    if (stamp <= now) return ElapsedSeconds(stamp, now);
    return SecondsSince(stamp, now, StampKey(car, parameter));
}

// Tells whether a timer is the one in the popup, so that completing another car's or parameter's
// timer leaves the popup's outcome alone.
bool UpgradeCars::IsShown(const Parameter& parameter, std::int32_t car) const {
    return currentParameterClicked == parameter.label && car == GameShop::IS().CarSel;
}

// Searches instead of indexing, since indexing would create a timer for a car that has none.
void UpgradeCars::RefreshElapsed(const Parameter& parameter, std::int32_t car, std::uint64_t now) {
    StampMap& stamps = this->*parameter.clickTimes;
    if (auto found = stamps.find(car); found != stamps.end())
        (this->*parameter.diffs)[car] = Elapsed(parameter, car, found->second, now);
}

// Brings back the stored timers of every car and completes at once those that ran out in the
// meantime. One the coins cannot pay for keeps its stamp.
void UpgradeCars::Start() {
    ShowPanel(UpgradeInfoPopup, false);
    ShowPanel(NotEnoughDiamondsToUpgradeNowPanel, false);
    const std::uint64_t now = NowTicks();
    const std::int32_t cars = GameShop::IS().mMaxCarNo;
    for (std::int32_t car = 0; car < cars; ++car) {
        for (const Parameter& parameter : kParameters) {
            const auto stamp = ReadStoredStamp(StampKey(car, parameter));
            if (!stamp) continue;
            // A reference into the map, so a stamp that Elapsed moves is corrected there as well.
            std::uint64_t& restored = (this->*parameter.clickTimes)[car];
            restored = *stamp;
            const std::uint64_t elapsed = Elapsed(parameter, car, restored, now);
            (this->*parameter.diffs)[car] = elapsed;
            if (IsDue(elapsed)) CompleteTimer(parameter, car);
        }
    }
}

// Refreshes the elapsed seconds of every timer and completes those that are both due and ready.
// The popup text comes last, so it already shows a completion from this frame.
void UpgradeCars::Update() {
    const std::uint64_t now = NowTicks();
    for (const Parameter& parameter : kParameters) {
        StampMap& stamps = this->*parameter.clickTimes;
        StampMap& diffs = this->*parameter.diffs;
        ReadyMap& ready = this->*parameter.ready;
        for (auto entry = stamps.begin(); entry != stamps.end();) {
            const std::int32_t car = entry->first;
            const std::uint64_t elapsed = Elapsed(parameter, car, entry->second, now);
            ++entry;  // completing removes this car's entry only, so the pass goes on from here
            diffs[car] = elapsed;
            if (!IsDue(elapsed)) continue;
            auto flag = ready.find(car);
            if (flag == ready.end() || !flag->second) continue;
            // Lowered before the attempt, so a timer the coins cannot pay for is not tried again
            // every frame. StartTimer raises it again when the popup is opened for it.
            flag->second = false;
            CompleteTimer(parameter, car);
        }
    }
    if (updateTimerText) UpdateTimerText();
}

// Opens the popup, forgets the previous outcome, then refuses with a reason or starts or resumes
// the timer. Coins are only checked here; CompleteTimer takes them.
void UpgradeCars::StartTimer(UpgradeParameter which) {
    const Parameter& parameter = Of(which);
    ShowPanel(UpgradeInfoPopup, true);
    updateTimerText = true;
    isUpgradeNowButtonClicked = false;
    shownTimerUnpaid_ = false;
    shownTimerCharged_.reset();

    GameShop& shop = GameShop::IS();
    const std::int32_t car = shop.CarSel;
    const std::vector<float>& current = shop.*parameter.current;
    const std::vector<float>& maximum = shop.*parameter.maximum;
    // Must come before the ratings are indexed with the car below.
    if (!HasCar(current, car) || !HasCar(maximum, car)) {
        Debug::LogWarning("Upgrades: the selected car ", car, " is not in the catalogue");
        ShowFailure(kMaximumValue, "");
        return;
    }
    if (shop.mTotalCoins < shop.*parameter.coinCost) {
        ShowFailure(kNotEnoughCoins, CoinsNeeded(shop.*parameter.coinCost, shop.mTotalCoins));
        return;
    }
    // Exact comparison works after a clamped step, because CompleteTimer then copies the maximum
    // itself into the rating.
    if (current[car] == maximum[car]) {
        ShowFailure(kMaximumValue, AtMaximum(parameter.label));
        return;
    }

    // Named before a due timer completes below, so that completion counts as the shown one.
    currentParameterClicked = parameter.label;
    const std::string key = StampKey(car, parameter);
    const std::uint64_t now = NowTicks();
    // A stored stamp wins over the current time, so opening the popup again continues the wait
    // instead of restarting it.
    if (const auto stored = ReadStoredStamp(key)) {
        std::uint64_t& pending = (this->*parameter.clickTimes)[car];
        pending = *stored;
        const std::uint64_t elapsed = Elapsed(parameter, car, pending, now);
        (this->*parameter.diffs)[car] = elapsed;
        if (IsDue(elapsed)) CompleteTimer(parameter, car);
    } else {
        (this->*parameter.clickTimes)[car] = now;
        // Stored at once, so that Start can restore the timer later.
        StoreStamp(key, now);
        (this->*parameter.diffs)[car] = 0;
    }
    (this->*parameter.ready)[car] = true;
}

// Raises the rating, charges the coins, saves, and removes the timer from the store and the maps.
// With too few coins it returns early and changes none of these. It does not check the wait
// itself: callers decide when a timer may complete.
UpgradeOutcome UpgradeCars::CompleteTimer(const Parameter& parameter, std::int32_t car) {
    GameShop& shop = GameShop::IS();
    std::vector<float>& current = shop.*parameter.current;
    const std::vector<float>& maximum = shop.*parameter.maximum;
    const std::int32_t cost = shop.*parameter.coinCost;
    const bool listed = HasCar(current, car) && HasCar(maximum, car);
    // The wait is never lost to a short purse: the timer stays due, and completes once the coins
    // pay for it, at a later start or when its popup is opened again.
    if (listed && shop.mTotalCoins < cost) {
        if (IsShown(parameter, car)) TimeRemaining = 0;
        return UpgradeOutcome::NotEnoughCoins;
    }
    UpgradeOutcome outcome = UpgradeOutcome::NotEnoughCoins;  // a car gone from the catalogue
    if (listed) {
        current[car] += kStep;
        // A step that passes the maximum is cut to it and costs nothing: with a maximum of 10,
        // 9.75 becomes 10 free of charge, while 9.5 reaches 10 exactly and is charged.
        if (current[car] > maximum[car]) {
            current[car] = maximum[car];
            outcome = UpgradeOutcome::StoppedAtMaximum;
        } else {
            shop.mTotalCoins = SubtractSaturated(shop.mTotalCoins, cost);
            outcome = UpgradeOutcome::Upgraded;
        }
    }
    shop.Save();
    (this->*parameter.ready)[car] = true;
    // The key and both map entries go together. A key left behind would make the next StartTimer
    // resume this finished timer.
    PlayerPrefs::DeleteKey(StampKey(car, parameter));
    (this->*parameter.clickTimes).erase(car);
    (this->*parameter.diffs).erase(car);
    if (IsShown(parameter, car)) {
        // Nothing is left of the shown timer; the popup reads its outcome from now on.
        TimeRemaining = 0;
        shownTimerUnpaid_ = outcome == UpgradeOutcome::NotEnoughCoins;
        // 0 means completed without a charge, which ShowFinished tells apart from unset, where
        // nothing has completed yet.
        shownTimerCharged_ = outcome == UpgradeOutcome::Upgraded ? cost : 0;
    }
    return outcome;
}

// Works out the remaining time of the popup's timer and writes either the countdown or the
// finished state.
void UpgradeCars::UpdateTimerText() {
    const GameShop& shop = GameShop::IS();
    const Parameter* shown = FindByLabel(currentParameterClicked);
    if (shown) {
        RefreshElapsed(*shown, shop.CarSel, NowTicks());
        const StampMap& diffs = this->*shown->diffs;
        // A completed timer has no entry here, so TimeRemaining keeps the 0 that CompleteTimer set
        // and the finished state follows. With a wait of 1800 and 535 elapsed, 1265 remain: price
        // 50 and "21 : 05 MIN".
        if (auto found = diffs.find(shop.CarSel); found != diffs.end()) {
            TimeRemaining =
                TruncateToInt32(secondsToWaitForUpgrade - static_cast<float>(found->second));
        }
    }
    if (TimeRemaining > 0) {
        DiamondsToSpendToUpdateNow = PriceFor(TimeRemaining, DiamondsToSpendToUpdateNow);
        // Room for any 32-bit number. to_chars writes no terminator, so the view below takes its
        // length from the returned end.
        char price[16];
        const auto written = std::to_chars(price, price + sizeof price, DiamondsToSpendToUpdateNow);
        std::string timer;
        AppendMinutesSeconds(timer, TimeRemaining);
        timer += " MIN";
        SetTextIfChanged(TopText, kUpgrading);
        SetTextIfChanged(MiddleText, std::string_view(price, written.ptr - price));
        SetTextIfChanged(TimerText, timer);
        // The diamonds only hurry it: the coins are taken when the timer runs out either way.
        const std::int32_t cost = shown ? shop.*shown->coinCost : 0;
        SetTextIfChanged(CoinsText, shown ? "COSTS " + std::to_string(cost) + " COINS WHEN DONE"
                                          : std::string{});
        SetTextIfChanged(ReasonText, "");
        if (UpgradeNowButton && !UpgradeNowButton->activeSelf()) UpgradeNowButton->SetActive(true);
        // Once the upgrade has been bought, control goes on to the finished state even if time
        // remains.
        if (!isUpgradeNowButtonClicked) return;
    }
    ShowFinished();
}

// Finishes the shown timer for diamonds. Both purses are checked before anything is taken, so a
// refusal costs the player nothing.
void UpgradeCars::UpgradeNow() {
    GameShop& shop = GameShop::IS();
    if (shop.mTotalDiamonds < DiamondsToSpendToUpdateNow) {
        ShowPanel(NotEnoughDiamondsToUpgradeNowPanel, true);
        return;
    }
    const Parameter* shown = FindByLabel(currentParameterClicked);
    if (!shown) return;  // no timer was ever shown: nothing to finish, nothing to pay
    // The completion charges coins; without them the diamonds would buy nothing.
    if (shop.mTotalCoins < shop.*shown->coinCost) {
        ShowFailure(kNotEnoughCoins, CoinsNeeded(shop.*shown->coinCost, shop.mTotalCoins));
        return;
    }
    shop.mTotalDiamonds = SubtractSaturated(shop.mTotalDiamonds, DiamondsToSpendToUpdateNow);
    // Keeps UpdateTimerText from returning to the countdown; StartTimer clears it for the next
    // timer.
    isUpgradeNowButtonClicked = true;
    CompleteTimer(*shown, shop.CarSel);
    ShowFinished();
}

void UpgradeCars::HideUpgradeInfoPanel() {
    ShowPanel(UpgradeInfoPopup, false);
}

void UpgradeCars::HideNotEnoughDiamondsToUpgradeNowPanel() {
    ShowPanel(NotEnoughDiamondsToUpgradeNowPanel, false);
}

// Turns the per-frame refresh off, since UpdateTimerText would otherwise write over the message in
// the next frame. StartTimer turns it on again.
void UpgradeCars::ShowFailure(std::string_view headline, const std::string& reason) {
    SetTextIfChanged(TopText, headline);
    SetTextIfChanged(MiddleText, "");
    SetTextIfChanged(TimerText, "");
    SetTextIfChanged(CoinsText, "");
    SetTextIfChanged(ReasonText, reason);
    if (UpgradeNowButton) UpgradeNowButton->SetActive(false);
    updateTimerText = false;
}

// Describes the shown timer's end as paid, unpaid or stopped at the maximum, from what
// CompleteTimer recorded.
void UpgradeCars::ShowFinished() {
    const GameShop& shop = GameShop::IS();
    bool unpaid = shownTimerUnpaid_;
    const Parameter* shown = FindByLabel(currentParameterClicked);
    if (shown) {
        // Due but not yet completed: the completion will find the coins as they are now.
        const StampMap& stamps = this->*shown->clickTimes;
        // A stamp still in the map means the timer has not completed, so the recorded outcome does
        // not apply and the present coins decide.
        if (stamps.contains(shop.CarSel)) unpaid = shop.mTotalCoins < shop.*shown->coinCost;
    }
    SetTextIfChanged(TopText, unpaid ? kNotEnoughCoins : kUpgraded);
    SetTextIfChanged(MiddleText, "");
    SetTextIfChanged(TimerText, "");
    SetTextIfChanged(CoinsText, "");
    std::string reason;  // empty in the second a due timer waits for its completion
    if (unpaid && shown) {
        reason = CoinsNeeded(shop.*shown->coinCost, shop.mTotalCoins);
    } else if (shownTimerCharged_) {
        reason = *shownTimerCharged_ > 0 ? std::to_string(*shownTimerCharged_) + " COINS PAID"
                                         : "ONLY UP TO ITS MAXIMUM\nNO COINS TAKEN";
    }
    SetTextIfChanged(ReasonText, reason);
    // Tested first because this runs every frame while the finished popup is refreshed.
    if (UpgradeNowButton && UpgradeNowButton->activeSelf()) UpgradeNowButton->SetActive(false);
}

}  // namespace rd
