// IAPScreen: the store's three sub-panels, the diamond unlocks of cities and the coin-ad refill.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/core/Component.hpp"
#include "profile/ProfileLimits.hpp"

namespace rd {

// Made by the menu scene's builder on the menu canvas, beside the controller: it starts with
// each visit of the menu and runs every frame, with the store's panels as its fields.
class IAPScreen : public Behaviour {
  public:
    static constexpr int kAllCitiesPrice = 2700;
    static constexpr std::int32_t kCoinAds = kCoinAdAllowance;

    float secondsToWaitToAddAds = 7200;
    // The moment the coin-ad refill is timed from: the last refill, or the moment the last coin
    // ad of a set was requested (written by the ad rewards, in memory only).
    static inline std::uint64_t lastTimeLastAdFinished = 0;
    std::uint64_t diff = 0;
    bool canAddAds = false;
    GameObject* BuyCoins = nullptr;
    GameObject* BuyDiamonds = nullptr;
    GameObject* BuyCity = nullptr;
    GameObject* BuyCity01Button = nullptr;
    GameObject* BuyCity02Button = nullptr;
    GameObject* BuyCity03Button = nullptr;
    GameObject* BuyCityAllButton = nullptr;
    GameObject* NotEnoughDiamondsPanel = nullptr;

    void Start() override;
    void Update() override;

    void AddAds();
    // Seconds until the coin videos are counted back: during this visit on the menu's first
    // start, else at the first start after the stored stamp's wait; none once that wait is over
    // and the refill waits for the menu's next start.
    std::optional<std::uint64_t> SecondsUntilAdsAdded() const;
    void OnBuyCoinsClicked();
    void OnBuyDiamondsClicked();
    void OnBuyCityClicked();
    void UnlockCity01();
    void UnlockCity02();
    void UnlockCity03();
    void UnlockCityAll();
    void HideNotEnoughDiamondsPanel();
    // The not-enough message is shown (it hides the top bar until it is closed).
    bool NotEnoughDiamondsShown() const;

  private:
    void ShowOnly(GameObject* subPanel);
    // Pays `price` for the cities first..last, or shows the not-enough panel.
    void Unlock(int first, int last, int price);
};

}  // namespace rd
