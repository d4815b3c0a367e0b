// FontMetrics: the approximate metrics and the default ink of a character.
#include "platform/ui/FontMetrics.hpp"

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

}  // namespace rd
