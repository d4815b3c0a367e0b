// PopupKit: the look the menu's popups share: a dimmed screen, a card with a coloured header,
// in the palette's popup colours.
#pragma once

#include <string>

#include "platform/ui/UiBuilder.hpp"
#include "scenes/MenuPalette.hpp"

namespace rd::popup {

// A full-screen dimmed panel, hidden until opened; it catches the pointer, so nothing behind it
// can be pressed while it shows.
UiNode AddScreen(UiNode parent, std::string name);
// The card in the middle of a popup screen.
UiNode AddCard(UiNode screen, float width, float height);
// A strip across the card's top; its child 0 is the title label.
UiNode AddHeader(UiNode card, std::string title, Color colour);
// A round red button on the card's top right corner.
UiNode AddCloseButton(UiNode card, UiCall call);
// A button with a price on it: child 0 the amount, child 1 the currency's icon.
UiNode AddPriceButton(UiNode parent, std::string name, std::string amount,
                      std::string_view currencySprite, Color colour);

}  // namespace rd::popup
