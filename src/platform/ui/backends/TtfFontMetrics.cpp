// TtfFontMetrics: the SDL2_ttf calls behind the font metrics.
#include "platform/ui/backends/TtfFontMetrics.hpp"

#include <SDL_ttf.h>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

// TTF_Init counts its calls; each metrics object holds one.
bool InitTtf() {
    if (TTF_Init() == 0) return true;
    Debug::LogWarning("[ui] SDL_ttf could not start: ", TTF_GetError());
    return false;
}

}  // namespace

// Takes one count of TTF_Init and hands it, with the open font, to the new object, whose
// destructor gives both back; a failure returns null and keeps neither.
std::unique_ptr<TtfFontMetrics> TtfFontMetrics::Open(const std::string& path) {
    if (!InitTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), kBaseSize);
    if (!font) {
        Debug::LogWarning("[ui] cannot open font ", path, ": ", TTF_GetError());
        TTF_Quit();
        return nullptr;
    }
    // Set before any glyph is measured, since cached values are not read again.
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    return std::unique_ptr<TtfFontMetrics>(new TtfFontMetrics(font, path));
}

TtfFontMetrics::TtfFontMetrics(void* font, std::string path) : font_(font), path_(std::move(path)) {
    auto* ttf = static_cast<TTF_Font*>(font_);
    // Cast before dividing, as two ints would drop the fraction: a skip of 149 gives about 1.164,
    // not 1.
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(ttf)) / kBaseSize;
    ascent_ = static_cast<float>(TTF_FontAscent(ttf)) / kBaseSize;
}

TtfFontMetrics::~TtfFontMetrics() {
    // The font must close while the library is still up, as TTF_Quit may shut it down.
    TTF_CloseFont(static_cast<TTF_Font*>(font_));
    TTF_Quit();
}

// Measures at kBaseSize on the first request and stores the result per unit of size. The returned
// reference outlasts later insertions, because unordered_map does not move its elements.
const TtfFontMetrics::Glyph& TtfFontMetrics::GlyphOf(char32_t codePoint) {
    auto found = glyphs_.find(codePoint);
    if (found != glyphs_.end()) return found->second;
    auto* ttf = static_cast<TTF_Font*>(font_);
    constexpr float kUnit = 1.0f / kBaseSize;
    // A character the font lacks is drawn as a box inside its one-em advance, from the baseline
    // to three quarters of the em.
    Glyph glyph{1, {0.1f, 0.9f, 0, 0.75f}};
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    // When either call fails, the box above stays and is cached too, so the font is not asked
    // again for that character.
    if (TTF_GlyphIsProvided32(ttf, codePoint) &&
        TTF_GlyphMetrics32(ttf, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        // An advance of 64 becomes 0.5, which Advance at size 20 turns into 10.
        glyph.advance = static_cast<float>(advance) * kUnit;
        glyph.ink = {static_cast<float>(minX) * kUnit, static_cast<float>(maxX) * kUnit,
                     static_cast<float>(minY) * kUnit, static_cast<float>(maxY) * kUnit};
    }
    return glyphs_.emplace(codePoint, glyph).first->second;
}

float TtfFontMetrics::Advance(char32_t codePoint, float size) {
    return GlyphOf(codePoint).advance * size;
}

GlyphInk TtfFontMetrics::Ink(char32_t codePoint, float size) {
    const GlyphInk& ink = GlyphOf(codePoint).ink;
    return {ink.minX * size, ink.maxX * size, ink.minY * size, ink.maxY * size};
}

}  // namespace rd
