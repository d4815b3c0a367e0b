// AddFuel: the fuel tank refilled over real time, the fuel-ad allowance, and fuel for currency.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"

namespace rd {

class Text;

// Made by the menu scene on an object that stays active on every screen; lives as long as the
// scene. One bottle per refill period is added, also for the time the game was closed, by the
// tick stamp of the last refill kept under "LastFuelAdded" (shared by both save slots). The fuel
// information overlay shows the countdown and binds the two purchase buttons.
class AddFuel : public Behaviour {
  public:
    static constexpr std::string_view kLastFuelAddedKey = "LastFuelAdded";
    static constexpr std::string_view kLastTime5AdsAddedKey = "LastTime5AdsAdded";
    static constexpr std::int32_t kFullTank = 5;
    static constexpr std::int32_t kAdsAllowance = 5;
    static constexpr std::int32_t kBottlePriceCoins = 200;
    static constexpr std::int32_t kUnlimitedPriceDiamonds = 750;

    float secondsToWaitForNextFuel = 1800;  // the refill period
    std::uint64_t lastFuelAddedTime = 0;    // tick stamp of the last refill
    std::uint64_t diff1 = 0;                // whole seconds since it, as last computed
    Text* timeForNextFuel = nullptr;        // the countdown
    float secondsToWaitToAdd5Ads = 14400;   // the period of the fuel-ad allowance
    std::uint64_t lastTime5AdsAdded = 0;    // tick stamp the allowance is timed from
    std::uint64_t diff2 = 0;                // whole seconds since it, as last computed
    bool canAdd5Ads = false;                // restore the allowance once during this visit

    // Applies the time since the last refill and restores the allowance when it is due.
    void Start() override;
    // Refills when a period has run out, restores the allowance once, and counts down.
    void Update() override;

    // Adds the whole periods in `difference` (seconds), saves, and restarts the period now.
    void AddFuelBottles(std::uint64_t difference);
    void Add5Ads();
    // Seconds until the fuel-ad allowance is restored, from the stamp it is timed from; none
    // once that time is over (the menu's next start restores it then).
    std::optional<std::uint64_t> SecondsUntilAdsAdded() const;
    // One bottle for 200 coins; nothing without them. Stored by the next save of the profile.
    void SpendCoinsToGetOneFuel();
    // Unlimited fuel for 750 diamonds; nothing without them. Stored by the next save.
    void SpendDiamondsToGetUnlimitedFuel();

  private:
    void ShowCountdown();
};

}  // namespace rd
