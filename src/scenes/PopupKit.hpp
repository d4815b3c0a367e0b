// PopupKit: the look the menu's popups share: a dimmed screen, a card with a coloured header.
#pragma once

#include <string>

#include "platform/ui/Color.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::popup {

constexpr Color kDim = Color::Bytes(6, 10, 22, 205);
constexpr Color kCard = Color::Bytes(32, 46, 78);
constexpr Color kInset = Color::Bytes(20, 30, 54);
constexpr Color kOrange = Color::Bytes(255, 148, 36);
constexpr Color kBlue = Color::Bytes(52, 120, 210);
constexpr Color kGreen = Color::Bytes(58, 178, 86);
constexpr Color kRed = Color::Bytes(214, 64, 60);
constexpr Color kGold = Color::Bytes(255, 206, 64);
constexpr Color kMuted = Color::Bytes(180, 196, 226);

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
