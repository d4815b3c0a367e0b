// GameUiStore: the store overlay: coins, diamonds and cities sub-panels, tabs and the message.
#include <array>

#include "menus/AdAllowanceButton.hpp"
#include "menus/GameUi.hpp"
#include "menus/IAPScreen.hpp"
#include "menus/layout/StoreLayout.hpp"
#include "online/AdManager.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GameUiScreens.hpp"

namespace rd {

namespace {

using namespace palette;

// Builds the store as one card holding three sub-panels in the same place, with tabs, a back
// button and a message over them. The coin and diamond sub-panels only tell how to earn; the city
// offers, the tabs and the message's button call IAPScreen, and the back button calls the menu.
// BuildStore creates that component first, then stores in it the nodes it works on, so presses go
// to its methods and those have the panels and buttons at hand.
struct Tile {
    const char* title;
    const char* text;
    const char* icon;
};

// A sub-panel of three tiles: how the currency is earned.
UiNode TileSubPanel(UiNode card, const char* name, const std::array<Tile, 3>& tiles) {
    UiNode sub = card.AddEmpty(name).Stretch();
    // Tiles sit at -300, 0 and 300; at 270 wide they leave gaps of 30 and stay inside the 1040
    // card.
    float x = -300;
    for (const Tile& tile : tiles) {
        UiNode box = Card(sub, tile.title, 270, 250, kCardLight).At(x, -10);
        box.AddImage("Icon", tile.icon).Size(72, 72).Anchor({0.5f, 1}).At(0, -24);
        box.AddLabel("Title", tile.title, 26).Size(250, 40).At(0, -10);
        box.AddLabel("Text", tile.text, 20).Size(240, 70).At(0, -70).Tint(kPale);
        x += 300;
    }
    return sub;
}

// The coins tile that pays for watching: its button, which counts down to the next set once
// this one is watched, and the count of videos left this set.
void AddCoinVideos(UiNode tile, AdManager& ads, const IAPScreen& store) {
    tile.Child(1).At(0, 4);
    tile.Child(2).Size(240, 50).At(0, -40);
    UiNode watch = ActionButton(tile, "Watch", "WATCH", 160, 52, kGreen, 24).At(-45, -97);
    watch.OnClick(Bind(&ads, &AdManager::WatchAdToGetFreeCoins));
    auto& allowance = *watch.object()->AddComponent<AdAllowanceButton>();
    allowance.adsLeft = &GameShop::AdsRemainingToWatchForCoins;
    allowance.secondsUntilBack = [&store] { return store.SecondsUntilAdsAdded(); };
    UiNode left = tile.AddLabel("Left", "3", 26).Size(80, 50).At(85, -97).Tint(kGold);
    ads.AdsRemaingToWatchForCoins = left.Get<Text>();
}

// Ties a button's text to two members of IAPScreen, so one loop can wire every offer. Both members
// must belong to the same city.
struct CityOffer {
    const char* name;
    // The price is only text here; unlock receives no amount, so the two must be changed together.
    const char* label;
    void (IAPScreen::*unlock)();
    GameObject* IAPScreen::*button;
};

// The order fills the grid row by row. New York, the first city, has no offer.
constexpr std::array<CityOffer, 4> kOffers{{
    {"Dubai", "DUBAI  1000", &IAPScreen::UnlockCity01, &IAPScreen::BuyCity01Button},
    {"Toronto", "TORONTO  1500", &IAPScreen::UnlockCity02, &IAPScreen::BuyCity02Button},
    {"CapeTown", "CAPE TOWN  2000", &IAPScreen::UnlockCity03, &IAPScreen::BuyCity03Button},
    {"AllCities", "ALL CITIES  2700", &IAPScreen::UnlockCityAll, &IAPScreen::BuyCityAllButton},
}};

UiNode CitySubPanel(UiNode card, IAPScreen& store) {
    UiNode sub = card.AddEmpty("BuyCity").Stretch();
    sub.AddLabel("Text", "UNLOCK A CITY NOW, OR WIN 22 STARS IN THE CITY BEFORE IT", 22)
        .Size(900, 40)
        .At(0, 100)
        .Tint(kPale);
    // Two columns: x flips sign after each button and y drops by 100 when it returns to the left,
    // giving (-210, 40), (210, 40), (-210, -60) and (210, -60).
    float y = 40;
    float x = -210;
    for (const CityOffer& offer : kOffers) {
        UiNode button =
            ActionButton(sub, offer.name, offer.label, 400, 70,
                         offer.unlock == &IAPScreen::UnlockCityAll ? kOrange : kBlue, 26)
                .At(x, y);
        button.AddImage("Diamond", "diamond").Size(40, 40).Anchor({1, 0.5f}).At(-30, 0);
        button.OnClick(Bind(&store, offer.unlock));
        // The dot before button binds tighter than .*, so this fills the IAPScreen field that the
        // offer names.
        store.*offer.button = button.object();
        x = -x;
        if (x < 0) y -= 100;
    }
    return sub;
}

}  // namespace

UiNode BuildStore(UiNode canvas, GameUi& menu, AdManager& ads) {
    // The panel is the card itself, so the sub-panels are its first children and draw over it.
    UiNode panel = canvas.AddPanel("Store", kCard).Closed();
    panel.Anchor({0.5f, 0.5f}).Size(1040, 520).At(0, -50);
    // On the canvas, not the closed panel: it starts with the menu, so a locked city's first
    // visit to the store is not turned back to the coins by the store's start.
    auto& store = *canvas.object()->AddComponent<IAPScreen>();
    UiNode card = panel;
    store.BuyCoins = TileSubPanel(card, "BuyCoins",
                                  {{{"WIN A RUN", "+100 COINS FOR EVERY LEVEL WON", "coin"},
                                    {"FREE VIDEOS", "UP TO 100 COINS A VIDEO", "coin"},
                                    {"SPEND", "VEHICLES, UPGRADES AND RESUMES", "star"}}})
                         .object();
    AddCoinVideos(UiNode(store.BuyCoins).Child(1), ads, store);
    store.BuyDiamonds =
        TileSubPanel(
            card, "BuyDiamonds",
            {{{"NO SIREN", "+25 DIAMONDS FOR A RUN WITHOUT SIREN", "mission_no_siren"},
              {"NO ACCIDENT", "+25 DIAMONDS FOR A RUN WITHOUT A CRASH", "mission_no_accident"},
              {"RIGHT VEHICLE", "+25 DIAMONDS DRIVING THE VEHICLE ASKED FOR",
               "mission_fire_truck"}}})
            .object();
    store.BuyCity = CitySubPanel(card, store).object();
    UiNode(store.BuyCoins).ExpectIndex(store::kCoins);
    UiNode(store.BuyDiamonds).ExpectIndex(store::kDiamonds);
    UiNode(store.BuyCity).ExpectIndex(store::kCities);

    struct Tab {
        const char* name;
        const char* label;
        void (IAPScreen::*open)();
    };
    const Tab tabs[] = {{"CoinsTab", "COINS", &IAPScreen::OnBuyCoinsClicked},
                        {"DiamondsTab", "DIAMONDS", &IAPScreen::OnBuyDiamondsClicked},
                        {"CitiesTab", "CITIES", &IAPScreen::OnBuyCityClicked}};
    float x = -260;
    for (const Tab& tab : tabs) {
        ActionButton(card, tab.name, tab.label, 240, 60, kBlue, 26)
            .Anchor({0.5f, 1})
            .At(x, -44)
            .OnClick(Bind(&store, tab.open));
        x += 260;
    }
    ActionButton(card, "Back", "BACK", 200, 60, kOrange)
        .Anchor({0.5f, 0})
        .At(0, 46)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::Back));

    // Dims the whole screen, beyond the card's edges.
    UiNode message = panel.AddImage("NotEnoughDiamonds", "none", kDim).Stretch(-700);
    UiNode board = Card(message, "Board", 700, 280);
    board.AddLabel("Message", "NOT ENOUGH DIAMONDS", 38).Size(640, 70).At(0, 50);
    ActionButton(board, "Ok", "OK", 200, 64, kOrange)
        .At(0, -70)
        .OnClick(Bind(&store, &IAPScreen::HideNotEnoughDiamondsPanel));
    store.NotEnoughDiamondsPanel = message.object();
    menu.mInAppStore = &store;
    message.Closed();
    return panel;
}

}  // namespace rd
