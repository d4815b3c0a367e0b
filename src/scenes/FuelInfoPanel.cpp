// FuelInfoPanel: the overlay's card: title, countdown, the refill rule, two offers and back.
#include "scenes/FuelInfoPanel.hpp"

#include <string>

#include "menus/AdAllowanceButton.hpp"
#include "menus/MenuTimers.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "scenes/PopupKit.hpp"

namespace rd {

namespace {

namespace L = fuelinfo;

// Builds the card from data and wires it to an AddFuel component in both directions. Each Offer
// row names one purchase by pointers to members: the buy method goes to the button's click, and
// the view field receives the widgets that AddOffer creates. BuildFuelInfoPanel lays out the
// children in index order, adds the two purchases from a table, then the back button and the free
// bottle. The component keeps pointers into this overlay and the overlay's callbacks point back to
// the component, so neither may be used after the other is gone.
struct Offer {
    const char* name;
    std::string_view caption;
    Color bottle;
    std::int32_t price;
    const char* currency;
    void (AddFuel::*buy)();
    AddFuel::OfferView AddFuel::*view;  // where the component shows whether it is available
    int index;
    float x;
};

// The boxes are 280 wide, so centres at -310, 0 and 310 leave gaps of 30 and span -450 to 450 on
// the 980-wide card.
constexpr float kOfferSpacing = 310;

void AddOffer(UiNode card, AddFuel& fuel, const Offer& offer) {
    UiNode box =
        card.AddImage(offer.name, "panel", palette::kInset).Size(280, 230).At(offer.x, -95);
    box.ExpectIndex(offer.index);
    UiNode icon = box.AddImage("Icon", "bottle_full", offer.bottle).Size(70, 90).At(0, 58);
    // The icon is decoration, so it is kept from catching the pointer.
    icon.ExpectIndex(L::kOfferIcon).Get<Image>()->SetRaycastTarget(false);
    UiNode caption = box.AddLabel("Caption", std::string{offer.caption}, 28).Size(280, 40);
    caption.At(0, -10).ExpectIndex(L::kOfferCaption);
    UiNode buy = popup::AddPriceButton(box, "Buy", std::to_string(offer.price), offer.currency,
                                       palette::kBrightGreen);
    buy.ExpectIndex(L::kOfferBuy).Size(220, 70).At(0, -70).OnClick(Bind(&fuel, offer.buy));
    // Writes through the member pointer, so the same line fills oneBottleOffer or unlimitedOffer
    // depending on the row.
    fuel.*offer.view = {buy.object()->AddComponent<CanvasGroup>(), caption.Get<Text>()};
}

std::string RefillHint(const AddFuel& fuel) {
    // Whole minutes, rounded down: 1800 seconds give 30, 90 give 1. The text is made once, when
    // the panel is built.
    const std::uint64_t minutes = WholeSecondsOf(fuel.secondsToWaitForNextFuel) / 60;
    return "ONE BOTTLE EVERY " + std::to_string(minutes) + " MINUTES, UP TO " +
           std::to_string(AddFuel::kFullTank);
}

}  // namespace

UiNode BuildFuelInfoPanel(UiNode parent, AddFuel& fuel, UiCall back, UiCall watchAd) {
    UiNode overlay = popup::AddScreen(parent, "FuelInfo");
    UiNode card = popup::AddCard(overlay, 980, 640).ExpectIndex(L::kCard);
    popup::AddHeader(card, "FUEL", palette::kBrightOrange).ExpectIndex(L::kHeader);
    UiNode next = card.AddLabel("NextLabel", "NEXT BOTTLE IN", 28).At(0, 195);
    next.ExpectIndex(L::kNextLabel).Tint(palette::kMuted);
    UiNode countdown = card.AddLabel("Countdown", "30 : 00\nMINUTES", 44).Size(400, 120);
    countdown.ExpectIndex(L::kCountdown).At(0, 130).Tint(palette::kSoftGold);
    fuel.timeForNextFuel = countdown.Get<Text>();
    UiNode hint = card.AddLabel("RefillHint", RefillHint(fuel), 22).Size(600, 36).At(0, 55);
    hint.ExpectIndex(L::kRefillHint).Tint(palette::kMuted);

    const Offer offers[] = {
        {"OneBottle", AddFuel::kBottleCaption, Color::white(), AddFuel::kBottlePriceCoins, "coin",
         &AddFuel::SpendCoinsToGetOneFuel, &AddFuel::oneBottleOffer, L::kOneBottle, -kOfferSpacing},
        {"Unlimited", AddFuel::kUnlimitedCaption, palette::kSoftGold,
         AddFuel::kUnlimitedPriceDiamonds, "diamond", &AddFuel::SpendDiamondsToGetUnlimitedFuel,
         &AddFuel::unlimitedOffer, L::kUnlimited, kOfferSpacing},
    };
    // The rows must stay in index order, 4 then 5, because each box is appended after the four
    // labels above.
    for (const Offer& offer : offers)
        AddOffer(card, fuel, offer);

    UiNode backButton = card.AddButton("Back", "BACK").Size(220, 64).At(0, -265);
    backButton.ExpectIndex(L::kBack).Tint(palette::kLightBlue).OnClick(std::move(back));

    // A free bottle for watching an advertisement, between the two purchases.
    UiNode free = card.AddImage("FreeBottle", "panel", palette::kInset).Size(280, 230).At(0, -95);
    // Drawn in the middle but appended last, so its index is 7.
    free.ExpectIndex(L::kFreeBottle);
    free.AddImage("Icon", "bottle_full", palette::kBrightGreen)
        .Size(70, 90)
        .At(0, 58)
        .Get<Image>()
        ->SetRaycastTarget(false);
    free.AddLabel("Caption", "FREE BOTTLE", 28).Size(260, 40).At(0, -10);
    // Third after the icon and caption, hence child 2; no index check guards this order.
    UiNode watch = free.AddButton("Watch", "WATCH AD").Size(220, 70).At(0, -70);
    watch.Tint(palette::kBrightOrange).OnClick(std::move(watchAd));
    // Greyed out with a countdown once the allowance is watched.
    auto& allowance = *watch.object()->AddComponent<AdAllowanceButton>();
    allowance.adsLeft = &GameShop::AdsRemainingToWatchForFuelInFourHours;
    // Captures the component by reference, so it must outlive this button.
    allowance.secondsUntilBack = [&fuel] { return fuel.SecondsUntilAdsAdded(); };
    return overlay;
}

}  // namespace rd
