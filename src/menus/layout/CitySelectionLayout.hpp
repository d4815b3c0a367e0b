// CitySelectionLayout: the city cards' place under the city selection panel, and a card's children.
#pragma once

namespace rd::cityselection {

inline constexpr int kCardsHolder = 1;  // the panel's second child; the cards sit in its child 0
inline constexpr int kCardsRow = 0;
inline constexpr int kCities = 4;

// Cards 1 to 3; card 0 carries no lock, so its button is its first child.
inline constexpr int kLockMark = 0;
inline constexpr int kPriceTag = 1;
inline constexpr int kButton = 2;
inline constexpr int kButtonLabel = 0;  // of the button

}  // namespace rd::cityselection
