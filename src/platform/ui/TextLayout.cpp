// TextLayout: greedy line breaking on spaces, per code point advances.
#include "platform/ui/TextLayout.hpp"

#include <algorithm>

#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/Utf8.hpp"

namespace rd {

namespace {

// Breaks one paragraph (no "\n" inside) starting at byte offset base.
void BreakParagraph(std::string_view text, std::size_t begin, std::size_t end, float size,
                    float maxWidth, FontMetrics& metrics, std::vector<TextLine>& lines) {
    std::size_t lineBegin = begin;
    float width = 0;
    std::size_t lastSpace = std::string_view::npos;  // byte offset of the last space seen
    float widthAtSpace = 0;
    std::size_t pos = begin;
    while (pos < end) {
        const std::size_t at = pos;
        const char32_t c = Utf8::Next(text, pos);
        const float advance = metrics.Advance(c, size);
        // A break goes before a run of spaces, so none of them ends up on either line.
        if (c == U' ' && (at == lineBegin || text[at - 1] != ' ')) {
            lastSpace = at;
            widthAtSpace = width;
        }
        if (maxWidth > 0 && width + advance > maxWidth && at > lineBegin && c != U' ') {
            if (lastSpace != std::string_view::npos && lastSpace > lineBegin) {
                lines.push_back({lineBegin, lastSpace, widthAtSpace});
                // The next line starts after the run of spaces at the break.
                std::size_t next = lastSpace;
                while (next < end && text[next] == ' ')
                    ++next;
                lineBegin = next;
                width = 0;
                lastSpace = std::string_view::npos;
                pos = next;
                continue;
            }
            lines.push_back({lineBegin, at, width});
            lineBegin = at;
            width = 0;
            lastSpace = std::string_view::npos;
        }
        width += advance;
    }
    lines.push_back({lineBegin, end, width});
}

}  // namespace

TextLayout TextLayout::Make(std::string_view text, float size, float maxWidth, float lineSpacing,
                            FontMetrics& metrics) {
    TextLayout layout;
    layout.lineHeight = metrics.LineHeight(size) * lineSpacing;
    std::size_t begin = 0;
    while (true) {
        const std::size_t breakAt = text.find('\n', begin);
        const std::size_t end = breakAt == std::string_view::npos ? text.size() : breakAt;
        BreakParagraph(text, begin, end, size, maxWidth, metrics, layout.lines);
        if (breakAt == std::string_view::npos) break;
        begin = breakAt + 1;
    }
    for (const TextLine& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
    return layout;
}

}  // namespace rd
