// UpgradePopup: the shop's upgrade popup and its not-enough-diamonds panel, bound to UpgradeCars.
#pragma once

#include "menus/UpgradeCars.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// Where the popups' parts sit, by child index; the builder checks each, tests address them.
namespace upgradepopup {
// Under either popup screen.
inline constexpr int kCard = 0;
// Under the upgrade popup's card.
inline constexpr int kHeader = 0;      // its child 0 is TopText
inline constexpr int kTimerFrame = 1;  // its children TimerText, CoinsText, ReasonText
inline constexpr int kUpgradeNow = 2;  // UpgradeNowButton
inline constexpr int kClose = 3;       // HideUpgradeInfoPanel
// Under the timer's frame.
inline constexpr int kTimer = 0;
inline constexpr int kCoins = 1;
inline constexpr int kReason = 2;
// Under the upgrade-now button.
inline constexpr int kUpgradeNowLabel = 0;
inline constexpr int kPriceIcon = 1;
inline constexpr int kPrice = 2;  // MiddleText
// Under the not-enough-diamonds card.
inline constexpr int kMessage = 1;
inline constexpr int kOk = 2;  // HideNotEnoughDiamondsToUpgradeNowPanel
}  // namespace upgradepopup

struct UpgradePopupNodes {
    UiNode popup;              // "UpgradeInfoPopup"
    UiNode notEnoughDiamonds;  // "NotEnoughDiamondsPanel"
};

// Appends the upgrade popup and then the not-enough-diamonds panel to `parent` (the shop
// screen), both hidden and full-screen, points the component's popup fields at them and binds
// their buttons. The component itself belongs on an object that stays active.
UpgradePopupNodes BuildUpgradePopup(UiNode parent, UpgradeCars& upgrades);

// What the shop's upgrade button of a parameter is bound to: its start operation.
UiCall StartUpgradeCall(UpgradeCars& upgrades, UpgradeParameter parameter);

}  // namespace rd
