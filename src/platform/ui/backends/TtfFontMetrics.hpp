// TtfFontMetrics: font metrics read from a TrueType file with SDL2_ttf, no window needed.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "platform/ui/FontMetrics.hpp"

namespace rd {

// Opens the font once at a large base size and scales its advances linearly (hinting off, so
// they stay proportional); advances are cached per character. Characters the font lacks
// (most emoji) count one em wide, the size of the box the renderer draws for them.
class TtfFontMetrics final : public FontMetrics {
  public:
    static constexpr int kBaseSize = 128;

    // Null, with the reason logged, when the file cannot be opened as a font.
    static std::unique_ptr<TtfFontMetrics> Open(const std::string& path);
    ~TtfFontMetrics() override;
    TtfFontMetrics(const TtfFontMetrics&) = delete;
    TtfFontMetrics& operator=(const TtfFontMetrics&) = delete;

    float Advance(char32_t codePoint, float size) override;
    float LineHeight(float size) const override { return lineHeight_ * size; }
    float Ascent(float size) const override { return ascent_ * size; }
    GlyphInk Ink(char32_t codePoint, float size) override;
    std::string description() const override { return path_; }
    std::string fontPath() const override { return path_; }

  private:
    // A character's advance and ink per unit of size, read once.
    struct Glyph {
        float advance = 1;
        GlyphInk ink;
    };

    TtfFontMetrics(void* font, std::string path);
    const Glyph& GlyphOf(char32_t codePoint);

    void* font_;  // TTF_Font, kept opaque so no SDL header leaks out of the backend
    std::string path_;
    float lineHeight_ = 1.17f;  // per unit of size
    float ascent_ = 0.93f;
    std::unordered_map<char32_t, Glyph> glyphs_;
};

}  // namespace rd
