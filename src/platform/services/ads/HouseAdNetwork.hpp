// HouseAdNetwork: the embedded ad network: the game's own advertisements, drawn by the game.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdNetwork.hpp"
#include "platform/ui/Color.hpp"

namespace rd {

// One house advertisement: what it promotes, in two lines, its colour and a sprite's name.
struct HouseAd {
    std::string headline;
    std::string line;
    Color accent = Color::white();
    std::string icon = "star";
};

// Works with no network and no unit ids. An interstitial is ready kReadySeconds after its
// load and shows as a full-screen panel with a countdown of kCountdownSeconds before its close
// button appears; a banner is a strip on the screen's edge. The advertisements take turns. Each
// is drawn on a canvas of its own in the scene that is active when it shows, and goes with it.
class HouseAdNetwork : public AdNetwork {
  public:
    static constexpr float kReadySeconds = 0.5f;
    static constexpr int kCountdownSeconds = 5;
    static constexpr int kInterstitialOrder = 1000;  // over every screen of the game
    static constexpr int kBannerOrder = 900;

    explicit HouseAdNetwork(std::vector<HouseAd> ads);
    ~HouseAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    // Counts the loads and the countdown in unscaled time, so a paused game still closes.
    void Present() override;

    // The interstitial on screen, if any, and whether its close button is up.
    bool interstitialShowing() const;
    bool closeOffered() const;
    // Takes the interstitial off the screen (its close button calls this).
    void CloseInterstitial();
    // Banners on the screen now.
    int bannersShown() const;

    // Shared with the handles, which may outlive the network at the engine's end.
    struct Core;

  private:
    std::shared_ptr<Core> core_;
};

}  // namespace rd
