// ScreenDim: a screen's full-screen dim taken out of the interface and into the 3-D view.
#pragma once

#include <cstddef>

#include "platform/render/RenderFrame.hpp"

namespace rd {

struct UiDrawList;

// When the first item of the list that shows is a plain rectangle (no sprite, no fill) that
// covers and may draw on the whole of the frame's screen, sets the frame's tint to its colour
// and amount and returns the index of the item after it: the interface is then drawn from
// there, over a 3-D view that mixed the dim in as it was drawn. Otherwise sets no tint and
// returns 0, and everything draws as it is. Nor when a camera sees a pool of light: light added
// to the picture is clamped where it saturates, which a tint mixed in first would move.
std::size_t FoldScreenDim(const UiDrawList& list, RenderFrame& frame);

}  // namespace rd
