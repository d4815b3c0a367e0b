// AddFuel: refills, the fuel-ad allowance's restore, the countdown text and the two purchases.
#include "menus/AddFuel.hpp"

#include <algorithm>
#include <string>

#include "menus/MenuTimers.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/math/Saturating.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

void ShowOffer(const AddFuel::OfferView& offer, bool available, std::string_view caption,
               std::string_view reason) {
    if (offer.buy) {
        offer.buy->alpha = available ? 1.0f : AddFuel::kUnavailableAlpha;
        offer.buy->interactable = available;
    }
    SetTextIfChanged(offer.caption, available ? caption : reason);
}

}  // namespace

void AddFuel::Start() {
    const std::uint64_t now = NowTicks();
    if (const auto stamp = ReadStoredStamp(stored::kLastFuelAdded.name)) {
        lastFuelAddedTime = *stamp;
        diff1 = SecondsSince(lastFuelAddedTime, now, stored::kLastFuelAdded.name);
        if (diff1 > WholeSecondsOf(secondsToWaitForNextFuel)) AddFuelBottles(diff1);
    } else {
        lastFuelAddedTime = now;
        StoreStamp(stored::kLastFuelAdded.name, lastFuelAddedTime);
    }

    canAdd5Ads = false;
    if (const auto stamp = ReadStoredStamp(stored::kLastTime5AdsAdded.name)) {
        lastTime5AdsAdded = *stamp;
        // Whole seconds, as the period is in seconds: four hours, not ten days of minutes.
        diff2 = SecondsSince(lastTime5AdsAdded, now, stored::kLastTime5AdsAdded.name);
        if (diff2 > WholeSecondsOf(secondsToWaitToAdd5Ads)) Add5Ads();
    } else {
        lastTime5AdsAdded = now;
        StoreStamp(stored::kLastTime5AdsAdded.name, lastTime5AdsAdded);
        canAdd5Ads = true;
    }
}

void AddFuel::Update() {
    const std::uint64_t now = NowTicks();
    diff1 = SecondsSince(lastFuelAddedTime, now, stored::kLastFuelAdded.name);
    if (diff1 > WholeSecondsOf(secondsToWaitForNextFuel)) {
        Debug::Log("In if statement...");
        AddFuelBottles(diff1);
    }

    diff2 = SecondsSince(lastTime5AdsAdded, now, stored::kLastTime5AdsAdded.name);
    Debug::LogDebug("Difference : ", diff2,
                    " (ulong) secondsToWaitToAdd5Ads : ", secondsToWaitToAdd5Ads);
    if (diff2 > WholeSecondsOf(secondsToWaitToAdd5Ads) && canAdd5Ads) {
        Debug::Log("In if statement...");
        canAdd5Ads = false;
        Add5Ads();
    }

    ShowCountdown();  // from this frame's diff1, taken before any refill
    ShowOffers();
}

void AddFuel::ShowCountdown() {
    // The frame that refills is a second or more past the period: it reads 0 : 00, not 0 : 0-1.
    const std::int32_t remaining = std::max<std::int32_t>(
        0, TruncateToInt32(secondsToWaitForNextFuel - static_cast<float>(diff1)));
    std::string text;
    AppendMinutesSeconds(text, remaining);
    text += "\nMINUTES";
    SetTextIfChanged(timeForNextFuel, text);
}

void AddFuel::ShowOffers() {
    const GameShop& shop = GameShop::IS();
    const std::string_view noRoom =
        shop.IsUnlimitedFuel == 1 ? kFuelUnlimitedCaption : kTankFullCaption;
    ShowOffer(oneBottleOffer, BottleAddsFuel(shop), kBottleCaption, noRoom);
    ShowOffer(unlimitedOffer, UnlimitedAddsFuel(shop), kUnlimitedCaption, kFuelUnlimitedCaption);
}

void AddFuel::AddFuelBottles(std::uint64_t difference) {
    Debug::Log("Fuel Added...");
    GameShop& shop = GameShop::IS();
    // The low 32 bits as a signed count, as the stored form always read them; a difference of
    // 2^31 seconds or more (a clock moved 68 years ahead) may read negative: that adds nothing.
    const auto seconds = static_cast<std::int32_t>(static_cast<std::uint32_t>(difference));
    const std::int32_t period =
        std::max<std::int32_t>(1, TruncateToInt32(secondsToWaitForNextFuel));
    shop.mTotalFuel = AddSaturated(shop.mTotalFuel, std::max<std::int32_t>(0, seconds / period));
    Debug::Log("GameShop.IS.mTotalFuel : ", shop.mTotalFuel);
    if (shop.mTotalFuel > kFullTank) shop.mTotalFuel = kFullTank;
    shop.Save();
    lastFuelAddedTime = NowTicks();
    StoreStamp(stored::kLastFuelAdded.name, lastFuelAddedTime);
}

void AddFuel::Add5Ads() {
    GameShop& shop = GameShop::IS();
    shop.AdsRemainingToWatchForFuelInFourHours = kAdsAllowance;
    shop.Save();
    // The next restore is a whole period after this one, at a later start as in this visit.
    lastTime5AdsAdded = NowTicks();
    StoreStamp(stored::kLastTime5AdsAdded.name, lastTime5AdsAdded);
}

std::optional<std::uint64_t> AddFuel::SecondsUntilAdsAdded() const {
    return SecondsUntilDue(lastTime5AdsAdded, WholeSecondsOf(secondsToWaitToAdd5Ads));
}

bool AddFuel::BottleAddsFuel(const GameShop& shop) {
    return shop.IsUnlimitedFuel != 1 && shop.mTotalFuel < kFullTank;
}

bool AddFuel::UnlimitedAddsFuel(const GameShop& shop) {
    return shop.IsUnlimitedFuel != 1;
}

// A purchase is saved when it is made: a window closed or a run left next must not undo it.
void AddFuel::SpendCoinsToGetOneFuel() {
    GameShop& shop = GameShop::IS();
    if (!BottleAddsFuel(shop) || shop.mTotalCoins < kBottlePriceCoins) return;
    shop.mTotalCoins = SubtractSaturated(shop.mTotalCoins, kBottlePriceCoins);
    shop.mTotalFuel = std::min(AddSaturated(shop.mTotalFuel, 1), kFullTank);
    shop.Save();
}

void AddFuel::SpendDiamondsToGetUnlimitedFuel() {
    GameShop& shop = GameShop::IS();
    if (!UnlimitedAddsFuel(shop) || shop.mTotalDiamonds < kUnlimitedPriceDiamonds) return;
    shop.mTotalDiamonds = SubtractSaturated(shop.mTotalDiamonds, kUnlimitedPriceDiamonds);
    shop.IsUnlimitedFuel = 1;
    shop.mTotalFuel = kFullTank;
    shop.Save();
}

}  // namespace rd
