// Mask: clips what its subtree draws, and where it can be hit, to its own rect.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

// The viewport of a scroll view carries one, so content scrolled out of view is neither drawn
// nor clickable.
class Mask : public Component {};

}  // namespace rd
