// MenuPalette: every colour the menu's screens and popups are drawn in, one name per colour. The
// popups use brighter, more opaque variants of the screens' colours; each variant is its own
// colour with its own name.
#pragma once

#include "platform/ui/Color.hpp"

namespace rd::palette {

// Buttons, bands and highlights.
constexpr Color kOrange = Color::Bytes(240, 124, 32);        // the screens' main buttons
constexpr Color kBrightOrange = Color::Bytes(255, 148, 36);  // the popups' headers and buttons
constexpr Color kRed = Color::Bytes(214, 48, 49);
constexpr Color kWarmRed = Color::Bytes(214, 64, 60);  // the popups' close buttons
constexpr Color kBlue = Color::Bytes(44, 110, 196);
constexpr Color kLightBlue = Color::Bytes(52, 120, 210);  // the popups'
constexpr Color kGreen = Color::Bytes(46, 160, 90);
constexpr Color kBrightGreen = Color::Bytes(58, 178, 86);  // the popups' (and sign-in's)
constexpr Color kGold = Color::Bytes(255, 204, 51);
constexpr Color kSoftGold = Color::Bytes(255, 206, 64);  // the popups' prices and timers

// Cards and backgrounds.
constexpr Color kCard = Color::Bytes(18, 28, 48, 235);
constexpr Color kCardLight = Color::Bytes(34, 50, 80, 240);
constexpr Color kSolidCard = Color::Bytes(32, 46, 78);    // a popup's card
constexpr Color kInset = Color::Bytes(20, 30, 54);        // a frame inside a popup's card
constexpr Color kDim = Color::Bytes(6, 10, 20, 150);      // behind a screen's cards
constexpr Color kDeepDim = Color::Bytes(6, 10, 22, 205);  // behind a popup

// Secondary text.
constexpr Color kPale = Color::Bytes(190, 205, 225);
constexpr Color kMuted = Color::Bytes(180, 196, 226);  // the popups'

}  // namespace rd::palette
