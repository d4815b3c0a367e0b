// AdManager: the ad network's interstitial and banner, and the rewards for watching them.
#pragma once

#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "profile/ProfileLimits.hpp"

namespace rd {

class BannerView;
class InterstitialAd;
class Routine;
class Text;

// Made by the menu scene's builder, once per visit of the menu, and gone with the scene. The
// store's coins tab and the fuel screen bind the two reward buttons; the menu's banner slot
// binds RequestBanner and DestroyBanner. A reward is granted when its button is pressed,
// whether or not an advertisement could be shown, at most one per kRewardPause seconds, and
// saved at once.
class AdManager : public Behaviour {
  public:
    static constexpr float kRewardPause = 3;
    static constexpr int kFullTank = kMaxFuelBottles;

    // Settings: issued by the ad network for this game (services.json); the house ads need none.
    std::string bannerAdUnitId;
    std::string interstitialAdUnitId;
    bool canShowAd = false;
    Text* AdsRemaingToWatchForCoins = nullptr;  // coin advertisements left, in decimal

    AdManager();
    ~AdManager() override;

    // The scene's AdManager, looked up the first time and whenever the kept one is gone.
    static AdManager* Instance();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void RequestInterstitial();
    void ShowInterstitial();
    void RequestBanner();
    void DestroyBanner();
    bool bannerRequested() const { return banner_ != nullptr; }

    // 50, 50, then 100 coins over the three coin advertisements of a set.
    void WatchAdToGetFreeCoins();
    // One bottle, the tank capped at five, within the fuel-ad allowance.
    void WatchAdToGetOneFuel();
    Routine RequestAdAfterDelay();

  private:
    void AfterReward();

    std::unique_ptr<BannerView> banner_;
    std::unique_ptr<InterstitialAd> interstitial_;
};

}  // namespace rd
