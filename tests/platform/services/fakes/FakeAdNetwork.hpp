// FakeAdNetwork: an ad network for tests that loads at once, or refuses every load on demand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/services/ads/AdNetwork.hpp"

namespace rd {

// Records what the game asked for. A load finishes at the next frame's Present unless
// refuseLoads is set, in which case nothing ever becomes loaded.
class FakeAdNetwork : public AdNetwork {
  public:
    bool refuseLoads = false;

    int initializations = 0;
    int interstitialsCreated = 0;
    int interstitialShows = 0;
    int bannersCreated = 0;
    std::vector<std::string> unitIds;  // in the order they were given

    FakeAdNetwork();
    ~FakeAdNetwork() override;

    void Initialize(std::function<void()> done) override;
    std::unique_ptr<InterstitialAd> CreateInterstitial(const std::string& unitId) override;
    std::unique_ptr<BannerView> CreateBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    void Present() override;

    // Banners shown and not destroyed.
    int bannersOnScreen() const;

    struct Book;  // shared with the handles

  private:
    std::shared_ptr<Book> book_;
};

}  // namespace rd
