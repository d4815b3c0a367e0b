// RenderScaleSetting: the settings screen's graphics row, kept across starts in a key of its own.
#pragma once

#include <string>

#include "platform/render/RenderScale.hpp"

namespace rd {

// The whole number of hundredths of the window's size, 0 for automatic; the same whoever signs
// in, so outside the save slots and the cloud's layout. A missing key reads as automatic.
inline constexpr const char* kRenderScaleKey = "RenderScale";

// The stored choice; a stored number out of range is logged and reads as automatic.
RenderScaleChoice LoadRenderScaleSetting();
void StoreRenderScaleSetting(const RenderScaleChoice& choice);

// The row's button steps through AUTO, 100%, 75% and 50%; a scale the command line gave that
// is none of them steps on to AUTO.
RenderScaleChoice NextRenderScale(const RenderScaleChoice& choice);
std::string RenderScaleLabel(const RenderScaleChoice& choice);

}  // namespace rd
