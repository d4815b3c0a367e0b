// AdNetwork: the ad network the game reaches through the engine: interstitials and banners.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/ads/AdUnitIds.hpp"

namespace rd {

// What the game asks the network for: no targeting, no extras.
struct AdRequest {};

// The network's standard banner (320 x 50 at a phone's density), in canvas units of a
// 1280 x 720 screen.
struct AdSize {
    float width = 0;
    float height = 0;
    static constexpr AdSize Banner() { return {480, 75}; }
};

enum class AdPosition { Top, Bottom };

// One full-screen advertisement; IsLoaded stays false until Show may be called.
class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual bool IsLoaded() const = 0;
    virtual void Show() = 0;
};

// One banner; OnAdLoaded is called from a frame once it may be shown. Destroy (or the
// handle's end) takes it off the screen for good.
class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void LoadAd(const AdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;
    std::function<void()> OnAdLoaded;
};

// Installed into the engine by the program (or a test); found with FindService<AdNetwork>().
class AdNetwork : public EngineSystem {
  public:
    AdUnitIds units;  // the settings the program read for this game, handed to the menu

    virtual void Initialize(std::function<void()> done) = 0;
    virtual std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) = 0;
    virtual std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
};

}  // namespace rd
