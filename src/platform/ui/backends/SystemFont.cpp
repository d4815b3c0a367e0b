// SystemFont: finding DejaVu Sans and opening it, or falling back to approximate metrics.
#include "platform/ui/backends/SystemFont.hpp"

#include <string>

#include "platform/core/Debug.hpp"
#include "platform/ui/backends/FontFinder.hpp"
#include "platform/ui/backends/TtfFontMetrics.hpp"

namespace rd {

std::unique_ptr<FontMetrics> OpenSystemFont() {
    const std::string path = FontFinder::FindDejaVuSans();
    if (!path.empty()) {
        if (auto font = TtfFontMetrics::Open(path)) return font;
    }
    Debug::LogWarning("[ui] no usable DejaVu Sans font found; text sizes are approximate");
    return std::make_unique<ApproximateFontMetrics>();
}

}  // namespace rd
