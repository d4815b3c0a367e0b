// AdManager: rewards granted on the press, the interstitial shown when ready, the 3 s pause.
#include "online/AdManager.hpp"

#include <algorithm>

#include "menus/IAPScreen.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/services/ads/AdNetwork.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// Kept between calls so that Instance() walks the scene's objects only when this reads null.
Ref<AdManager> kept;

AdNetwork* Network() {
    return FindService<AdNetwork>();
}

// Coins for the advertisement watched with n of the set left.
int CoinsFor(int remaining) {
    switch (remaining) {
        case 3:
        case 2:
            return 50;
        case 1:
            return 100;
        default:
            return 0;
    }
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares BannerView
// and InterstitialAd, and their unique_ptr members need the complete types.
AdManager::AdManager() = default;
AdManager::~AdManager() = default;

AdManager* AdManager::Instance() {
    if (AdManager* manager = kept.get()) return manager;
    // With no engine there are no objects to search, so callers must be ready for null, as they
    // must when no object carries the component.
    if (!Engine::exists()) return nullptr;
    for (const auto& object : Engine::current().objects()) {
        if (auto* manager = object->GetComponent<AdManager>()) {
            kept = manager;
            return manager;
        }
    }
    return nullptr;
}

void AdManager::Start() {
    // Until this runs the flag is false and both reward methods return without granting anything.
    canShowAd = true;
    // Nothing waits for the network to be ready.
    if (AdNetwork* network = Network()) network->Initialize([] {});
    RequestInterstitial();
}

void AdManager::Update() {
    if (!AdsRemaingToWatchForCoins) return;
    std::string left = std::to_string(GameShop::IS().AdsRemainingToWatchForCoins);
    // Runs every frame, so the label is written only when the number differs from what it shows.
    if (AdsRemaingToWatchForCoins->text() != left)
        AdsRemaingToWatchForCoins->SetText(std::move(left));
}

void AdManager::OnDestroy() {
    DestroyBanner();
    interstitial_.reset();
}

void AdManager::RequestInterstitial() {
    AdNetwork* network = Network();
    if (!network) return;
    // Replaces the interstitial held before; the new one cannot be shown until IsLoaded() reports
    // true.
    interstitial_ = network->CreateInterstitial(interstitialAdUnitId);
    interstitial_->LoadAd(AdRequest{});
}

void AdManager::ShowInterstitial() {
    if (interstitial_ && interstitial_->IsLoaded()) {
        interstitial_->Show();
    } else {
        Debug::Log("Interstitial is not ready yet.");
    }
}

void AdManager::RequestBanner() {
    AdNetwork* network = Network();
    if (!network) return;
    banner_ = network->CreateBanner(bannerAdUnitId, AdSize::Banner(), AdPosition::Bottom);
    BannerView* view = banner_.get();
    // Set before LoadAd so that a load finishing at once still finds the handler. The view holds
    // this callback itself, hence the plain pointer.
    view->OnAdLoaded = [view] { view->Show(); };
    view->LoadAd(AdRequest{});
}

void AdManager::DestroyBanner() {
    if (!banner_) return;
    banner_->Destroy();
    banner_.reset();
}

void AdManager::WatchAdToGetFreeCoins() {
    if (!canShowAd) return;
    GameShop& shop = GameShop::IS();
    const int remaining = shop.AdsRemainingToWatchForCoins;
    if (remaining < 1) return;
    // The reward is read from the count before it drops: 3 left pays 50 and leaves 2, and 1 left
    // pays 100 and leaves 0, which also stamps the time below.
    shop.mTotalCoins = AddSaturated(shop.mTotalCoins, CoinsFor(remaining));
    shop.AdsRemainingToWatchForCoins = remaining - 1;
    // The store refills the set a while after its last advertisement.
    if (shop.AdsRemainingToWatchForCoins == 0) IAPScreen::lastTimeLastAdFinished = NowTicks();
    shop.Save();
    AfterReward();
}

void AdManager::WatchAdToGetOneFuel() {
    if (!canShowAd) return;
    GameShop& shop = GameShop::IS();
    if (shop.AdsRemainingToWatchForFuelInFourHours <= 0) return;
    --shop.AdsRemainingToWatchForFuelInFourHours;
    // The sum is capped after adding, so a full tank stays full while the allowance still goes
    // down by one.
    shop.mTotalFuel = std::min(AddSaturated(shop.mTotalFuel, 1), kFullTank);
    shop.Save();
    AfterReward();
}

// Shared end of both rewards: clearing the flag blocks coins and fuel alike until the coroutine
// sets it again.
void AdManager::AfterReward() {
    canShowAd = false;
    ShowInterstitial();
    StartCoroutine(RequestAdAfterDelay());
}

Routine AdManager::RequestAdAfterDelay() {
    co_await WaitForSeconds{kRewardPause};
    // Requested only after the pause, because the request replaces the interstitial that
    // AfterReward has just shown. Rewards reopen without waiting for the new one to load.
    RequestInterstitial();
    canShowAd = true;
}

}  // namespace rd
