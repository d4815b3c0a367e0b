// FuelInfoPanel: the menu's fuel information overlay: the countdown to the next bottle and the
// two purchases, bound to AddFuel.
#pragma once

#include "menus/AddFuel.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// Where the overlay's parts sit, by child index; the builder checks each, tests address them.
namespace fuelinfo {
inline constexpr int kCard = 0;  // under the overlay
// Under the card.
inline constexpr int kHeader = 0;
inline constexpr int kNextLabel = 1;
inline constexpr int kCountdown = 2;  // AddFuel::timeForNextFuel
inline constexpr int kRefillHint = 3;
inline constexpr int kOneBottle = 4;
inline constexpr int kUnlimited = 5;
inline constexpr int kBack = 6;
inline constexpr int kFreeBottle = 7;  // its child 2 "Watch" plays an advertisement
// Under each offer.
inline constexpr int kOfferIcon = 0;
inline constexpr int kOfferCaption = 1;
inline constexpr int kOfferBuy = 2;  // child 0 its price, child 1 the currency
}  // namespace fuelinfo

// Appends the overlay "FuelInfo" to `parent`, hidden, with an Animator for "isOpen" (the menu's
// mFuelInfoScreen); points the countdown field and the offers' views (each buy button with a
// CanvasGroup, and its caption) at it, binds the purchases to `fuel` and its
// back button to `back` and its free bottle to `watchAd`. The component itself belongs on an
// object that stays active.
UiNode BuildFuelInfoPanel(UiNode parent, AddFuel& fuel, UiCall back, UiCall watchAd = {});

}  // namespace rd
