// FontMetrics: how wide characters are and how tall lines are, for laying text out headless.
#pragma once

#include <string>

namespace rd {

// Where one character puts its pixels around the pen, in the units of the size asked for: x from
// the pen position, y up from the baseline. Empty for a character that draws nothing (a space).
struct GlyphInk {
    float minX = 0;
    float maxX = 0;
    float minY = 0;
    float maxY = 0;
    bool empty() const { return maxX <= minX || maxY <= minY; }
};

// Sizes are linear in the font size, so one set of metrics serves every size; the window's
// text renderer uses the same metrics to place lines, so measured and drawn text agree.
class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Horizontal advance of one character at this font size (units of the size).
    virtual float Advance(char32_t codePoint, float size) = 0;
    // Distance from one baseline to the next.
    virtual float LineHeight(float size) const = 0;
    // Distance from the top of a line to its baseline.
    virtual float Ascent(float size) const = 0;
    // The drawn extent of one character at this size, for checks that text touches nothing.
    // By default the advance wide, from a typical descender depth to a typical cap height.
    virtual GlyphInk Ink(char32_t codePoint, float size);
    // Where the metrics come from, for logs: a font file, or "approximate".
    virtual std::string description() const = 0;
    // The font file the renderer should draw with; empty for approximate metrics.
    virtual std::string fontPath() const { return {}; }
};

// Stand-in when no font file can be found: every character a fixed fraction of the size.
class ApproximateFontMetrics final : public FontMetrics {
  public:
    float Advance(char32_t codePoint, float size) override;
    float LineHeight(float size) const override { return size * 1.17f; }
    float Ascent(float size) const override { return size * 0.93f; }
    std::string description() const override { return "approximate"; }
};

}  // namespace rd
