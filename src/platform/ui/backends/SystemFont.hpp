// SystemFont: the font the interface measures and draws its texts with.
#pragma once

#include <memory>

#include "platform/ui/FontMetrics.hpp"

namespace rd {

// DejaVu Sans from the system, or approximate metrics (with a warning) when it cannot be found
// or opened.
std::unique_ptr<FontMetrics> OpenSystemFont();

}  // namespace rd
