// TextLayout: breaks a UTF-8 text into lines that fit a width, and measures them.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace rd {

class FontMetrics;

struct TextLine {
    std::size_t begin = 0;  // byte range of the line in the text, without the break
    std::size_t end = 0;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;       // the widest line
    float height = 0;      // lines × line height
    float lineHeight = 0;  // baseline to baseline, with the line spacing applied

    // "\n" always breaks; with maxWidth > 0 lines also break at the last space that fits, or
    // inside a word longer than the whole width. Spaces at a wrap point are dropped.
    static TextLayout Make(std::string_view text, float size, float maxWidth, float lineSpacing,
                           FontMetrics& metrics);
};

}  // namespace rd
