// GameUiShopScreen: the car shop over the showroom: the car's four value rows, its price or owned
// mark, the arrows, the name plate, and the upgrade popups.
#include "menus/GameUi.hpp"
#include "menus/ShowcaseTurntable.hpp"
#include "menus/UpgradeCars.hpp"
#include "menus/layout/ShopLayout.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameUiScreens.hpp"
#include "scenes/UpgradePopup.hpp"

namespace rd {

namespace {

using namespace palette;

// Builds the garage panel that lies over the 3D showroom, with controls around the edges and the
// middle left bare for dragging the car. BuildShop needs the menu's showcase and the upgrade
// component to exist already, and its buttons call back into those two objects. Values, prices and
// names start as placeholders such as 0 or an empty text. Nodes are tied to the indices of the
// shop layout through ExpectIndex, so the order of the calls is part of the contract with that
// layout.
constexpr Color kTrack = Color::Bytes(8, 12, 24, 230);
constexpr Color kMaximumBar = Color::Bytes(92, 108, 138);
constexpr float kRowWidth = 380;
constexpr float kRowHeight = 84;
constexpr float kRowSpacing = 96;
constexpr float kFirstRowY = 118;
constexpr float kBarWidth = 268;

// Pictures on buttons and badges let the press through to the button or the showroom.
void NoPointer(UiNode node) {
    // Either call is skipped when the node lacks that part. Children are not visited, so OwnedMark
    // calls this for the card, the check and the label separately.
    if (auto* graphic = node.Get<Image>()) graphic->SetRaycastTarget(false);
    if (auto* graphic = node.Get<Text>()) graphic->SetRaycastTarget(false);
}

// Both bars stretch over the same track and differ in fill amount, not in width; each starts
// empty.
UiNode Bar(UiNode bars, std::string name, Color colour, int index) {
    UiNode bar = bars.AddImage(std::move(name), "panel", colour).Stretch().ExpectIndex(index);
    auto* image = bar.Get<Image>();
    image->SetType(Image::Type::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0);
    return bar;
}

// One value row: a card with the bar pair, the caption, the value and the upgrade button.
void ValueRow(UiNode panel, const UpgradeCars::Parameter& parameter, int index,
              UpgradeCars& upgrades) {
    const std::string label(parameter.label);
    UiNode row = Card(panel, label, kRowWidth, kRowHeight).Anchor({0, 0.5f});
    row.At(20, kFirstRowY - kRowSpacing * static_cast<float>(index)).ExpectIndex(index);

    UiNode bars = row.AddImage("Bars", "panel", kTrack).Anchor({0, 0}).Size(kBarWidth, 14);
    bars.At(16, 16).ExpectIndex(shop::kBars);
    Bar(bars, "Maximum", kMaximumBar, shop::kMaximumBar);
    Bar(bars, "Current", kOrange, shop::kCurrentBar);

    row.AddLabel("Caption", label, 22)
        .Anchor({0, 1})
        .Size(200, 32)
        .At(16, -8)
        .Align(TextAnchor::MiddleLeft)
        .Tint(kPale)
        .ExpectIndex(shop::kCaption);
    row.AddLabel("Value", "0", 26)
        .Anchor({0, 1})
        .Size(90, 32)
        .At(16 + kBarWidth - 90, -8)
        .Align(TextAnchor::MiddleRight)
        .ExpectIndex(shop::kValue);

    // The arrow over the coins one step costs, which the shop's refresh writes.
    UiNode upgrade = ActionButton(row, "Upgrade", "0", 78, 66, kGreen, 20);
    upgrade.Anchor({1, 0.5f}).At(-9, 0).ExpectIndex(shop::kUpgrade);
    upgrade.OnClick(StartUpgradeCall(upgrades, parameter.id));
    // The price ends just left of the button's middle plus a little; the coin follows it.
    UiNode price = upgrade.Child(shop::kUpgradePrice).ExpectIndex(shop::kUpgradePrice);
    price.Anchors({0, 0}, {1, 0}).Pivot({0.5f, 0}).Size(-30, 24).At(-17, 4);
    NoPointer(price.Align(TextAnchor::MiddleRight));
    NoPointer(upgrade.AddImage("Icon", "arrow_up").Size(30, 30).At(0, 14));
    NoPointer(upgrade.AddImage("Coin", "coin").Anchor({0, 0}).Size(16, 16).At(52, 8));
}

UiNode BuyButton(UiNode panel, GameUi& menu) {
    UiNode buy = ActionButton(panel, "Buy", "0 Coins", 340, 88, kOrange, 34);
    // Clear of the banner along the screen's bottom edge.
    buy.Anchor({0.5f, 0}).At(0, 81).ExpectIndex(shop::kBuy);
    // AddButton has already made this label; the call only ties it to its index.
    buy.Child(shop::kBuyLabel).ExpectIndex(shop::kBuyLabel);
    buy.OnClick(Bind(&menu, &GameUi::BuyCar));
    return buy;
}

// Takes the buy button's place at the bottom centre, so the two would cover each other if shown
// together.
UiNode OwnedMark(UiNode panel) {
    UiNode owned = Card(panel, "Owned", 300, 80, Color::Bytes(30, 120, 70, 235));
    owned.Anchor({0.5f, 0}).At(0, 85).ExpectIndex(shop::kOwned);
    NoPointer(owned);
    NoPointer(owned.AddImage("Check", "checkmark").Size(44, 44).At(-86, 0));
    NoPointer(owned.AddLabel("Label", "OWNED", 34).Size(180, 60).At(24, 0));
    return owned;
}

UiNode NamePlate(UiNode panel) {
    UiNode plate = panel.AddEmpty("NamePlate").Anchor({0.5f, 1}).Size(600, 96).At(0, -104);
    plate.ExpectIndex(shop::kNamePlate);
    NoPointer(plate.AddLabel("Name", "", 44).Size(600, 56).At(0, 16).ExpectIndex(shop::kCarName));
    NoPointer(plate.AddLabel("Kind", "", 22)
                  .Size(600, 32)
                  .At(0, -32)
                  .Tint(kGold)
                  .ExpectIndex(shop::kCarKind));
    return plate;
}

UiNode Arrow(UiNode panel, const char* name, std::string_view icon, float x, int step, GameUi& menu,
             int index) {
    UiNode arrow = ActionButton(panel, name, "", 84, 84, Color::Bytes(18, 28, 48, 200));
    arrow.Get<Image>()->SetSprite(SpriteId::Circle);
    arrow.At(x, -40).ExpectIndex(index).OnClick(Bind(&menu, &GameUi::SelectCar, step));
    arrow.Steps(step < 0 ? NavStep::Previous : NavStep::Next);
    NoPointer(arrow.AddImage("Icon", icon).Size(48, 48));
    return arrow;
}

}  // namespace

// The showroom shows through the panel: a drag on its bare background turns the car.
UiNode BuildShop(UiNode canvas, GameUi& menu, UpgradeCars& upgrades) {
    UiNode panel = ScreenPanel(canvas, "Shop");
    auto* turntable = panel.object()->AddComponent<ShowcaseTurntable>();
    turntable->showcase = menu.mShopCars;

    int index = shop::kFirstRow;
    for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters()) {
        ValueRow(panel, parameter, index++, upgrades);
    }
    BuyButton(panel, menu);
    OwnedMark(panel);
    panel.AddLabel("Title", "GARAGE", 52)
        .Size(400, 70)
        .Anchor({0, 1})
        .At(40, -110)
        .Align(TextAnchor::MiddleLeft)
        .ExpectIndex(shop::kTitle);
    NamePlate(panel);
    UiNode hint = panel.AddLabel("DragHint", "DRAG TO TURN THE CAR", 22).Tint(kPale);
    NoPointer(hint.Size(420, 34).Anchor({0.5f, 0}).At(0, 180).ExpectIndex(shop::kDragHint));
    Arrow(panel, "Previous", "arrow_left", -190, -1, menu, shop::kPrevious);
    Arrow(panel, "Next", "arrow_right", 190, 1, menu, shop::kNext);
    ActionButton(panel, "Missions", "MISSIONS", 240, 66, kBlue)
        .Anchor({1, 0})
        .At(-150, 60)
        .ExpectIndex(shop::kMissions)
        .OnClick(Bind(&menu, &GameUi::OnCommand, MenuCommand::Back));

    UpgradePopupNodes popups = BuildUpgradePopup(panel, upgrades);
    popups.popup.ExpectIndex(shop::kUpgradePopup);
    popups.notEnoughDiamonds.ExpectIndex(shop::kNotEnoughDiamonds);
    return panel;
}

}  // namespace rd
