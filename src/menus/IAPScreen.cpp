// IAPScreen: the store's sub-panels, the city unlock buttons and the refill of the coin ads.
#include "menus/IAPScreen.hpp"

#include "menus/GameUi.hpp"
#include "menus/MenuObjects.hpp"
#include "menus/MenuTimers.hpp"
#include "platform/clock/TickStamp.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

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
    const auto wait = static_cast<std::uint64_t>(secondsToWaitToAddAds);
    // An unreadable stamp (logged by the parser) counts as none: a fresh one is written.
    const auto stamp = PlayerPrefs::HasKey(kLastAdKey)
                           ? ParseTickStamp(PlayerPrefs::GetString(kLastAdKey), kLastAdKey)
                           : std::nullopt;
    if (stamp) {
        lastTimeLastAdFinished = *stamp;
        diff = ElapsedSeconds(lastTimeLastAdFinished);
        if (diff > wait) AddAds();
    } else {
        lastTimeLastAdFinished = NowTicks();
        PlayerPrefs::SetString(kLastAdKey, TickStampText(lastTimeLastAdFinished));
        canAddAds = true;
    }
}

void IAPScreen::Update() {
    diff = ElapsedSeconds(lastTimeLastAdFinished);
    if (diff > static_cast<std::uint64_t>(secondsToWaitToAddAds) && canAddAds) {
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

std::optional<std::uint64_t> IAPScreen::SecondsUntilAdsAdded() const {
    return SecondsUntilDue(lastTimeLastAdFinished, WholeSecondsOf(secondsToWaitToAddAds));
}

void IAPScreen::AddAds() {
    GameShop& shop = GameShop::IS();
    shop.AdsRemainingToWatchForCoins = kCoinAds;
    shop.Save();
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
