// UpgradePopup: the popup's card (headline, time left and the coins it takes, upgrade-now with its
// diamond price, close) and the panel shown when the diamonds fall short.
#include "scenes/UpgradePopup.hpp"

#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/PopupKit.hpp"

namespace rd {

namespace {

namespace L = upgradepopup;

// Child indices follow the order of the Add calls, so a part inserted between two others pushes
// the later ones off their constants in the header. Append new parts last, or renumber the
// constants with them.
UiNode BuildInfoPopup(UiNode parent, UpgradeCars& upgrades) {
    UiNode popup = popup::AddScreen(parent, "UpgradeInfoPopup");
    UiNode card = popup::AddCard(popup, 620, 470).ExpectIndex(L::kCard);

    UiNode header =
        popup::AddHeader(card, "UPGRADING IN", palette::kBrightOrange).ExpectIndex(L::kHeader);
    upgrades.TopText = header.Child(0).Get<Text>();

    // The time left over the coins the step will take; or, when no timer runs, the reason.
    UiNode frame = card.AddImage("TimerFrame", "panel", palette::kInset).Size(460, 150).At(0, 38);
    frame.ExpectIndex(L::kTimerFrame);
    // The two labels split the frame at 36% of its height: of 150 units the timer has the upper 96
    // and the coins the lower 54. The negative sizes shrink each label inside its share.
    UiNode timer = frame.AddLabel("TimerText", "30 : 00 MIN", 64).Anchors({0, 0.36f}, {1, 1});
    timer.Size(-12, -6).ExpectIndex(L::kTimer);
    upgrades.TimerText = timer.Tint(Color::white()).Get<Text>();
    upgrades.TimerText->SetWrap(false);
    UiNode coins = frame.AddLabel("CoinsText", "", 26).Anchors({0, 0}, {1, 0.36f});
    coins.Size(-12, -6).ExpectIndex(L::kCoins).Tint(palette::kSoftGold);
    upgrades.CoinsText = coins.Get<Text>();
    // Stretched over the whole frame, so it lies across both the timer and the coins; it reads
    // clearly only while those two show nothing.
    UiNode reason = frame.AddLabel("ReasonText", "", 30).Stretch(10).Tint(palette::kMuted);
    upgrades.ReasonText = reason.ExpectIndex(L::kReason).Get<Text>();

    UiNode now = card.AddButton("UpgradeNow", "UPGRADE NOW").Size(440, 96).At(0, -145);
    now.ExpectIndex(L::kUpgradeNow);
    // The binding takes the component's address, so the component has to outlive the popup's
    // buttons.
    now.Tint(palette::kBrightGreen).OnClick(Bind(&upgrades, &UpgradeCars::UpgradeNow));
    // AddButton has already made the caption as child 0, which leaves 1 and 2 to the icon and the
    // price. It moves 50 units left to make room for them at the right edge.
    UiNode label = now.Child(0).ExpectIndex(L::kUpgradeNowLabel);
    label.FontSize(34).At(-50, 0);
    UiNode icon = now.AddImage("Diamond", "diamond").Anchor({1, 0.5f}).Size(48, 48).At(-24, 0);
    // The icon takes no part in pointer hits, so a press on the diamond still reaches the button
    // beneath.
    icon.ExpectIndex(L::kPriceIcon).Get<Image>()->SetRaycastTarget(false);
    UiNode price = now.AddLabel("MiddleText", "50", 38).Anchor({1, 0.5f}).Size(90, 60);
    price.ExpectIndex(L::kPrice).At(-78, 0).Align(TextAnchor::MiddleRight).Tint(palette::kSoftGold);
    upgrades.MiddleText = price.Get<Text>();
    upgrades.UpgradeNowButton = now.object();

    UiNode close = popup::AddCloseButton(card, Bind(&upgrades, &UpgradeCars::HideUpgradeInfoPanel));
    close.ExpectIndex(L::kClose);
    upgrades.UpgradeInfoPopup = popup.object();
    return popup;
}

UiNode BuildNotEnoughDiamonds(UiNode parent, UpgradeCars& upgrades) {
    UiNode panel = popup::AddScreen(parent, "NotEnoughDiamondsPanel");
    UiNode card = popup::AddCard(panel, 560, 360).ExpectIndex(L::kCard);
    popup::AddHeader(card, "NOT ENOUGH DIAMONDS", palette::kLightBlue);
    UiNode message = card.AddLabel("Message",
                                   "Wait for the upgrade to finish,\nor get diamonds "
                                   "in the store.",
                                   30);
    // The header holds child 0 of this card without a check of its own, which puts the message at
    // 1 and OK at 2.
    message.ExpectIndex(L::kMessage).Size(480, 120).At(0, 10).Tint(palette::kMuted);
    UiNode ok = card.AddButton("Ok", "OK").Size(240, 80).At(0, -115).Tint(palette::kBrightGreen);
    ok.ExpectIndex(L::kOk).FontSize(36);
    ok.OnClick(Bind(&upgrades, &UpgradeCars::HideNotEnoughDiamondsToUpgradeNowPanel));
    upgrades.NotEnoughDiamondsToUpgradeNowPanel = panel.object();
    return panel;
}

}  // namespace

UpgradePopupNodes BuildUpgradePopup(UiNode parent, UpgradeCars& upgrades) {
    UiNode popup = BuildInfoPopup(parent, upgrades);
    UiNode notEnough = BuildNotEnoughDiamonds(parent, upgrades);
    return {popup, notEnough};
}

// The start operation is a member function pointer looked up in the parameter's entry, once, when
// the call is built and not at each press.
UiCall StartUpgradeCall(UpgradeCars& upgrades, UpgradeParameter parameter) {
    return Bind(&upgrades, UpgradeCars::Of(parameter).start);
}

}  // namespace rd
