// FontMetrics: the approximate metrics and the choice of the default font.
#include "platform/ui/FontMetrics.hpp"

#include "platform/core/Debug.hpp"
#include "platform/ui/backends/FontFinder.hpp"
#include "platform/ui/backends/TtfFontMetrics.hpp"

namespace rd {

float ApproximateFontMetrics::Advance(char32_t codePoint, float size) {
    if (codePoint == U' ') return size * 0.32f;
    // Pictographs (emoji and the like) are about one em wide.
    if (codePoint >= 0x2600) return size;
    return size * 0.6f;
}

GlyphInk FontMetrics::Ink(char32_t codePoint, float size) {
    if (codePoint == U' ') return {};
    return {0, Advance(codePoint, size), -0.24f * size, 0.73f * size};
}

FontMetrics& UiFonts::Default() {
    if (current_) return *current_;
    const std::string path = FontFinder::FindDejaVuSans();
    if (!path.empty()) current_ = TtfFontMetrics::Open(path);
    if (!current_) {
        Debug::LogWarning("[ui] no usable DejaVu Sans font found; text sizes are approximate");
        current_ = std::make_shared<ApproximateFontMetrics>();
    }
    return *current_;
}

void UiFonts::Set(std::shared_ptr<FontMetrics> metrics) {
    current_ = std::move(metrics);
}

}  // namespace rd
