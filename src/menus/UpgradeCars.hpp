// UpgradeCars: timed upgrades of the selected car's speed, acceleration, brake and steering.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.hpp"

namespace rd {

class GameObject;
class GameShop;
class Text;

enum class UpgradeParameter : std::int32_t { Speed, Acceleration, Brake, Steering };

// How a completed timer ended; the popup's headline follows it.
enum class UpgradeOutcome { Upgraded, StoppedAtMaximum, NotEnoughCoins };

// Made by the menu scene on an object that stays active on every screen, so that timers run out
// wherever the player is; lives as long as the scene. The scene sets the popup fields and binds
// the shop's four upgrade buttons, the popup's upgrade-now and close buttons and the diamonds
// panel's close button. A timer is stored as the tick stamp of the press under a key shared by
// both save slots, so it also runs while the game is closed and completes on a later start.
class UpgradeCars : public Behaviour {
  public:
    using StampMap = std::map<std::int32_t, std::uint64_t>;
    using ReadyMap = std::map<std::int32_t, bool>;

    // Everything that tells the four parameters apart; one loop walks the rows.
    struct Parameter {
        UpgradeParameter id;
        std::string_view label;      // what currentParameterClicked holds
        std::string_view keySuffix;  // of the stored stamp "CarNo" + n + suffix
        std::vector<float> GameShop::*current;
        std::vector<float> GameShop::*maximum;
        std::int32_t GameShop::*coinCost;
        StampMap UpgradeCars::*clickTimes;
        StampMap UpgradeCars::*diffs;
        ReadyMap UpgradeCars::*ready;
        void (UpgradeCars::*start)();
        void (UpgradeCars::*complete)(int);
    };
    // Speed, acceleration, brake, steering: the order every pass takes.
    static const std::array<Parameter, 4>& Parameters();
    static const Parameter& Of(UpgradeParameter parameter);
    static const Parameter* FindByLabel(std::string_view label);
    // "CarNo3UpgradeSpeedClickTime".
    static std::string StampKey(std::int32_t car, const Parameter& parameter);

    // Pending timers: car number → the tick stamp of the press. An entry exists exactly while
    // that car's timer for that parameter runs.
    StampMap CarNoUpgradeSpeedClickTime;
    StampMap CarNoUpgradeAccelerationClickTime;
    StampMap CarNoUpgradeBrakeClickTime;
    StampMap CarNoUpgradeSteeringClickTime;
    // Car number → whole seconds since the stamp, refreshed whenever looked at.
    StampMap CarNoDiffSpeed;
    StampMap CarNoDiffAcceleration;
    StampMap CarNoDiffBrake;
    StampMap CarNoDiffSteering;
    float secondsToWaitForUpgrade = 1800;
    // The per-frame check completes a due timer only while its car's flag is set.
    ReadyMap CarNoIsUpgradeSpeedReady;
    ReadyMap CarNoIsUpgradeAccelerationReady;
    ReadyMap CarNoIsUpgradeBrakeReady;
    ReadyMap CarNoIsUpgradeSteeringReady;
    GameObject* UpgradeInfoPopup = nullptr;
    Text* TimerText = nullptr;   // the time left
    Text* TopText = nullptr;     // the headline
    Text* MiddleText = nullptr;  // the diamond price
    Text* CoinsText = nullptr;   // the coins the step takes when its timer runs out
    Text* ReasonText = nullptr;  // why no timer runs: what is missing, or the value at its top
    GameObject* UpgradeNowButton = nullptr;
    std::string currentParameterClicked;  // the label of the timer the popup shows
    bool updateTimerText = false;         // refresh the popup every frame, shown or not
    std::int32_t DiamondsToSpendToUpdateNow = 50;
    std::int32_t TimeRemaining = 0;
    bool isUpgradeNowButtonClicked = false;
    GameObject* NotEnoughDiamondsToUpgradeNowPanel = nullptr;

    // Restores the stored timers, completing those already due.
    void Start() override;
    // Completes due timers whose flag is set, then refreshes the popup.
    void Update() override;

    // The shop's upgrade buttons, on the profile's selected car.
    void StartUpgradeSpeedTimer() { StartTimer(UpgradeParameter::Speed); }
    void StartUpgradeAccelerationTimer() { StartTimer(UpgradeParameter::Acceleration); }
    void StartUpgradeBrakeTimer() { StartTimer(UpgradeParameter::Brake); }
    void StartUpgradeSteeringTimer() { StartTimer(UpgradeParameter::Steering); }
    // Complete that parameter's timer of car CarNo.
    void UpgradeSpeed(int CarNo) { CompleteTimer(Of(UpgradeParameter::Speed), CarNo); }
    void UpgradeAcceleration(int CarNo) {
        CompleteTimer(Of(UpgradeParameter::Acceleration), CarNo);
    }
    void UpgradeBrake(int CarNo) { CompleteTimer(Of(UpgradeParameter::Brake), CarNo); }
    void UpgradeSteering(int CarNo) { CompleteTimer(Of(UpgradeParameter::Steering), CarNo); }

    void StartTimer(UpgradeParameter parameter);
    // Applies the step if the coins pay for it, saves and clears the timer; a timer the coins
    // cannot pay stays pending and due, untouched.
    UpgradeOutcome CompleteTimer(const Parameter& parameter, std::int32_t car);

    // The popup's texts and the diamond price, from the shown timer.
    void UpdateTimerText();
    // Pays diamonds to finish the shown timer now.
    void UpgradeNow();
    void HideUpgradeInfoPanel();
    void HideNotEnoughDiamondsToUpgradeNowPanel();

  private:
    bool IsDue(std::uint64_t elapsedSeconds) const;
    // Seconds since the timer's stamp; a clock gone back restarts the timer (see SecondsSince).
    static std::uint64_t Elapsed(const Parameter& parameter, std::int32_t car, std::uint64_t& stamp,
                                 std::uint64_t now);
    bool IsShown(const Parameter& parameter, std::int32_t car) const;
    void ShowFailure(std::string_view headline, const std::string& reason);
    void ShowFinished();
    void RefreshElapsed(const Parameter& parameter, std::int32_t car, std::uint64_t now);

    // The shown timer's completion found too few coins: the popup says so, not success.
    bool shownTimerUnpaid_ = false;
    // The coins its completion took (0 when the step stopped at the maximum); none before it.
    std::optional<std::int32_t> shownTimerCharged_;
};

}  // namespace rd
