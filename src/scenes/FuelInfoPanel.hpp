// FuelInfoPanel: the menu's fuel information overlay: the countdown to the next bottle and the
// two purchases, bound to AddFuel.
#pragma once

#include "menus/AddFuel.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// Where the overlay's parts sit, by child index; the builder checks each, tests address them.
struct FuelInfoLayout {
    static constexpr int kCard = 0;  // under the overlay
    // Under the card.
    static constexpr int kHeader = 0;
    static constexpr int kNextLabel = 1;
    static constexpr int kCountdown = 2;  // AddFuel::timeForNextFuel
    static constexpr int kRefillHint = 3;
    static constexpr int kOneBottle = 4;
    static constexpr int kUnlimited = 5;
    static constexpr int kBack = 6;
    static constexpr int kFreeBottle = 7;  // its child 2 "Watch" plays an advertisement
    // Under each offer.
    static constexpr int kOfferIcon = 0;
    static constexpr int kOfferCaption = 1;
    static constexpr int kOfferBuy = 2;  // child 0 its price, child 1 the currency
};

// Appends the overlay "FuelInfo" to `parent`, hidden, with an Animator for "isOpen" (the menu's
// mFuelInfoScreen); points the countdown field and the offers' views (each buy button with a
// CanvasGroup, and its caption) at it, binds the purchases to `fuel` and its
// back button to `back` and its free bottle to `watchAd`. The component itself belongs on an
// object that stays active.
UiNode BuildFuelInfoPanel(UiNode parent, AddFuel& fuel, UiCall back, UiCall watchAd = {});

}  // namespace rd
