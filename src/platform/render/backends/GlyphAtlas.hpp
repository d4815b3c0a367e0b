// GlyphAtlas: every character the interface has shown, rendered once by SDL2_ttf into a texture.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/render/backends/GlApi.hpp"

struct _TTF_Font;

namespace rd {

// Glyphs are kept per character and whole pixel size, so unchanged text costs no rendering;
// when the texture is full it starts over (logged), which only a flood of sizes can cause.
class GlyphAtlas {
  public:
    static constexpr int kSize = 1024;

    struct Glyph {
        bool provided = false;  // false: the font lacks it, draw a box
        int width = 0;          // of the bitmap cut to its ink, pixels
        int height = 0;
        int left = 0;  // from the pen to the bitmap's left edge
        int top = 0;   // from the baseline up to the bitmap's top edge
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };

    GlyphAtlas() = default;
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    // False (logged) when there is no font; text is then not drawn.
    bool Init(const std::string& fontPath);
    const Glyph& Get(char32_t codePoint, int pixelSize);
    // Sends glyphs added since the last call to the texture; binds it.
    void Bind();
    // The uv of an always-white texel, for solid shapes.
    float whiteU() const { return 1.0f / kSize; }
    float whiteV() const { return 1.0f / kSize; }
    int renderedGlyphs() const { return rendered_; }

  private:
    _TTF_Font* Font(int pixelSize);
    void Reset();
    bool Place(int w, int h, int& x, int& y);

    std::string path_;
    bool ttfStarted_ = false;
    std::unordered_map<int, _TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Glyph> glyphs_;
    std::vector<std::uint8_t> pixels_;  // alpha, kSize × kSize, row 0 at the bottom
    GLuint texture_ = 0;
    bool dirty_ = true;
    int shelfX_ = 0, shelfY_ = 0, shelfHeight_ = 0;
    int rendered_ = 0;
};

}  // namespace rd
