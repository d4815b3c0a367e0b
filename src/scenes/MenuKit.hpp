// MenuKit: the pieces every menu screen is built of, in the palette's colours.
#pragma once

#include <string>

#include "platform/ui/UiBuilder.hpp"
#include "scenes/MenuPalette.hpp"

namespace rd {

// A full-screen panel with its "isOpen" Animator, closed, over a plain (square) background.
UiNode ScreenPanel(UiNode canvas, std::string name, Color background = Color::clear());
// A rounded card of the given size.
UiNode Card(UiNode parent, std::string name, float width, float height,
            Color color = palette::kCard);
// A coloured button with a label.
UiNode ActionButton(UiNode parent, std::string name, std::string label, float width, float height,
                    Color color = palette::kOrange, float fontSize = 30);

// Makes `node` appear (from nothing) `delay` seconds after each opening of its panel.
void AppearAfter(UiNode node, float delay);

}  // namespace rd
