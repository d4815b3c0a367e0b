// IAPScreen: the store's sub-panels, the city unlock buttons and the refill of the coin ads.
#include "menus/IAPScreen.hpp"

#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "menus/MenuTimers.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/math/Saturating.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

using menu::Show;

std::int32_t CityPrice(const GameShop& shop, int city) {
    const auto index = static_cast<std::size_t>(city);
    return index < shop.CityPrice.size() ? shop.CityPrice[index] : 0;
}

}  // namespace

// The wait is counted in whole seconds both here and per frame: counted in minutes, the
// two-hour wait would last five days.
void IAPScreen::Start() {
    ShowOnly(BuyCoins);
    Show(NotEnoughDiamondsPanel, false);
    canAddAds = false;
    const std::uint64_t now = NowTicks();
    // An unreadable stamp (logged by the parser) counts as none: a fresh one is written.
    if (const auto stamp = ReadStoredStamp(stored::kLastTimeLastAdFinished.name)) {
        lastTimeLastAdFinished = *stamp;
        diff = SecondsSince(lastTimeLastAdFinished, now, stored::kLastTimeLastAdFinished.name);
        if (diff > WholeSecondsOf(secondsToWaitToAddAds)) AddAds();
    } else {
        lastTimeLastAdFinished = now;
        StoreStamp(stored::kLastTimeLastAdFinished.name, now);
        canAddAds = true;
    }
}

void IAPScreen::Update() {
    diff = SecondsSince(lastTimeLastAdFinished, NowTicks(), stored::kLastTimeLastAdFinished.name);
    if (diff > WholeSecondsOf(secondsToWaitToAddAds) && canAddAds) {
        canAddAds = false;
        AddAds();
    }
    const GameShop& shop = GameShop::IS();
    const bool locked[3] = {CityPrice(shop, 1) > 0, CityPrice(shop, 2) > 0, CityPrice(shop, 3) > 0};
    Show(BuyCity01Button, locked[0]);
    Show(BuyCity02Button, locked[1]);
    Show(BuyCity03Button, locked[2]);
    Show(BuyCityAllButton, locked[0] && locked[1] && locked[2]);
}

// The refill this visit makes is timed from the stamp in memory, which the ad rewards move; a
// later start's refill from the stored one, which only the refills and the store's start move.
std::optional<std::uint64_t> IAPScreen::SecondsUntilAdsAdded() const {
    const auto stamp = canAddAds ? std::optional(lastTimeLastAdFinished)
                                 : ReadStoredStamp(stored::kLastTimeLastAdFinished.name);
    if (!stamp) return std::nullopt;
    return SecondsUntilDue(*stamp, WholeSecondsOf(secondsToWaitToAddAds));
}

void IAPScreen::AddAds() {
    GameShop& shop = GameShop::IS();
    shop.AdsRemainingToWatchForCoins = kCoinAds;
    shop.Save();
    // The next refill is a whole wait after this one, at a later start as in this visit.
    lastTimeLastAdFinished = NowTicks();
    StoreStamp(stored::kLastTimeLastAdFinished.name, lastTimeLastAdFinished);
}

void IAPScreen::ShowOnly(GameObject* subPanel) {
    for (GameObject* panel : {BuyCoins, BuyDiamonds, BuyCity}) {
        Show(panel, panel == subPanel);
    }
}

void IAPScreen::OnBuyCoinsClicked() {
    ShowOnly(BuyCoins);
}

void IAPScreen::OnBuyDiamondsClicked() {
    ShowOnly(BuyDiamonds);
}

void IAPScreen::OnBuyCityClicked() {
    ShowOnly(BuyCity);
}

// Charged and saved at once: a window closed or a run left next must not undo it.
void IAPScreen::Unlock(int first, int last, int price) {
    GameShop& shop = GameShop::IS();
    if (last >= static_cast<int>(shop.CityPrice.size())) return;
    if (shop.mTotalDiamonds < price) {
        Show(NotEnoughDiamondsPanel, true);
        GameUi::HideTopBarPanel = true;
        return;
    }
    // A stored price may be anything, even below 0.
    shop.mTotalDiamonds = SubtractSaturated(shop.mTotalDiamonds, price);
    for (int city = first; city <= last; ++city) {
        shop.CityPrice[static_cast<std::size_t>(city)] = 0;
    }
    shop.Save();
}

void IAPScreen::UnlockCity01() {
    Unlock(1, 1, CityPrice(GameShop::IS(), 1));
}

void IAPScreen::UnlockCity02() {
    Unlock(2, 2, CityPrice(GameShop::IS(), 2));
}

void IAPScreen::UnlockCity03() {
    Unlock(3, 3, CityPrice(GameShop::IS(), 3));
}

void IAPScreen::UnlockCityAll() {
    Unlock(1, 3, kAllCitiesPrice);
}

bool IAPScreen::NotEnoughDiamondsShown() const {
    return NotEnoughDiamondsPanel && NotEnoughDiamondsPanel->activeSelf();
}

void IAPScreen::HideNotEnoughDiamondsPanel() {
    Show(NotEnoughDiamondsPanel, false);
    GameUi::HideTopBarPanel = false;
}

}  // namespace rd
