// UiDrawList: what the user interface asks the renderer to draw this frame, back to front.
#pragma once

#include <string>
#include <vector>

#include "platform/math/Vector2.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/Sprite.hpp"

namespace rd {

enum class FillMethod { Horizontal, Vertical, Radial360 };

// How much of a sprite shows. Horizontal fills from the left (origin 0) or the right (1);
// Vertical from the bottom (0) or the top (1); Radial360 sweeps from the top (origin 0), right
// (1), bottom (2) or left (3), clockwise or not.
struct ImageFill {
    bool filled = false;  // false: the whole sprite shows
    FillMethod method = FillMethod::Horizontal;
    float amount = 1;
    int origin = 0;
    bool clockwise = true;
};

// Everything is in screen pixels from the bottom-left corner. The clip rect is where drawing is
// allowed (the screen, or the rect of the nearest mask above).
struct UiDrawItem {
    enum class Kind { Sprite, Text };
    Kind kind = Kind::Sprite;
    Rect rect;
    Rect clip;
    Color color;
    // Sprite items
    SpriteId sprite = SpriteId::None;
    ImageFill fill;
    bool preserveAspect = false;
    // Text items: one line each; rect.x is where the line starts, baseline its baseline. A
    // shadow (alpha above 0) is the same line under it in its own colour, shadowOffset pixels
    // to the right and down.
    std::string text;
    float pixelSize = 0;
    float baseline = 0;
    Color shadowColor = Color::clear();
    Vector2 shadowOffset;
};

// Made by the user-interface system in Present each frame; the renderer reads it afterwards.
struct UiDrawList {
    std::vector<UiDrawItem> items;
    void Clear() { items.clear(); }
};

}  // namespace rd
