// AddFuel: the fuel tank refilled over real time, the fuel-ad allowance, and fuel for currency.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/core/Component.hpp"
#include "profile/ProfileLimits.hpp"

namespace rd {

class CanvasGroup;
class GameShop;
class Text;

// Made by the menu scene on an object that stays active on every screen; lives as long as the
// scene. One bottle per refill period is added, also for the time the game was closed, by the
// tick stamp of the last refill kept under stored::kLastFuelAdded (shared by both save slots). The
// fuel information overlay shows the countdown and binds the two purchase buttons; an offer that
// would add no fuel shows as not available and does nothing.
class AddFuel : public Behaviour {
  public:
    static constexpr std::int32_t kFullTank = kMaxFuelBottles;
    static constexpr std::int32_t kAdsAllowance = kFuelAdAllowance;
    static constexpr std::int32_t kBottlePriceCoins = 200;
    static constexpr std::int32_t kUnlimitedPriceDiamonds = 750;
    // The offers' captions, and what they read while the offer would add no fuel.
    static constexpr std::string_view kBottleCaption = "1 BOTTLE";
    static constexpr std::string_view kUnlimitedCaption = "UNLIMITED FUEL";
    static constexpr std::string_view kTankFullCaption = "TANK FULL";
    static constexpr std::string_view kFuelUnlimitedCaption = "FUEL UNLIMITED";
    static constexpr float kUnavailableAlpha = 0.35f;  // a buy button that is not available

    // An offer on the overlay: its buy button's group (faded and not pressable while the offer
    // is not available) and its caption.
    struct OfferView {
        CanvasGroup* buy = nullptr;
        Text* caption = nullptr;
    };

    float secondsToWaitForNextFuel = 1800;  // the refill period
    std::uint64_t lastFuelAddedTime = 0;    // tick stamp of the last refill
    std::uint64_t diff1 = 0;                // whole seconds since it, as last computed
    Text* timeForNextFuel = nullptr;        // the countdown
    float secondsToWaitToAdd5Ads = 14400;   // the period of the fuel-ad allowance
    std::uint64_t lastTime5AdsAdded = 0;    // tick stamp the allowance is timed from
    std::uint64_t diff2 = 0;                // whole seconds since it, as last computed
    bool canAdd5Ads = false;                // restore the allowance once during this visit
    OfferView oneBottleOffer;
    OfferView unlimitedOffer;

    // Applies the time since the last refill and restores the allowance when it is due.
    void Start() override;
    // Refills when a period has run out, restores the allowance once, and counts down.
    void Update() override;

    // Adds the whole periods in `difference` (seconds), saves, and restarts the period now.
    void AddFuelBottles(std::uint64_t difference);
    void Add5Ads();
    // Seconds until the fuel-ad allowance is restored, from the stamp it is timed from; none
    // once that wait is over and the restore waits for the menu's next start.
    std::optional<std::uint64_t> SecondsUntilAdsAdded() const;
    // Whether the offer would add fuel: a bottle needs room in a tank that is not unlimited,
    // and unlimited fuel is bought once.
    static bool BottleAddsFuel(const GameShop& shop);
    static bool UnlimitedAddsFuel(const GameShop& shop);
    // One bottle for 200 coins, saved at once; nothing without them or without room for it.
    void SpendCoinsToGetOneFuel();
    // Unlimited fuel for 750 diamonds, saved at once; nothing without them or when it is on.
    void SpendDiamondsToGetUnlimitedFuel();

  private:
    void ShowCountdown();
    void ShowOffers();
};

}  // namespace rd
