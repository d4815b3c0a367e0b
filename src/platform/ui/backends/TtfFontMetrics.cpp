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

std::shared_ptr<TtfFontMetrics> TtfFontMetrics::Open(const std::string& path) {
    if (!InitTtf()) return nullptr;
    TTF_Font* font = TTF_OpenFont(path.c_str(), kBaseSize);
    if (!font) {
        Debug::LogWarning("[ui] cannot open font ", path, ": ", TTF_GetError());
        // Gives back the successful TTF_Init, as no object will exist whose destructor could do
        // it.
        TTF_Quit();
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_NONE);
    // The constructor is private, which rules out make_shared. From here the object owns both the
    // font and the TTF_Init count.
    return std::shared_ptr<TtfFontMetrics>(new TtfFontMetrics(font, path));
}

TtfFontMetrics::TtfFontMetrics(void* font, std::string path) : font_(font), path_(std::move(path)) {
    auto* ttf = static_cast<TTF_Font*>(font_);
    // Stored per unit of size: a line skip of 160 at base size 128 becomes 1.25, which gives 20 at
    // size 16.
    lineHeight_ = static_cast<float>(TTF_FontLineSkip(ttf)) / kBaseSize;
    ascent_ = static_cast<float>(TTF_FontAscent(ttf)) / kBaseSize;
}

TtfFontMetrics::~TtfFontMetrics() {
    // The font must be closed before TTF_Quit, which may shut the library down.
    TTF_CloseFont(static_cast<TTF_Font*>(font_));
    TTF_Quit();
}

float TtfFontMetrics::Advance(char32_t codePoint, float size) {
    auto found = advances_.find(codePoint);
    if (found == advances_.end()) {
        auto* ttf = static_cast<TTF_Font*>(font_);
        float perUnit = 1.0f;
        int advance = 0;
        if (TTF_GlyphIsProvided32(ttf, codePoint) &&
            TTF_GlyphMetrics32(ttf, codePoint, nullptr, nullptr, nullptr, nullptr, &advance) == 0) {
            // An advance of 64 is cached as 0.5, so size 20 yields 10. The fallback of 1 is cached
            // too, so a missing glyph is looked up only once.
            perUnit = static_cast<float>(advance) / kBaseSize;
        }
        found = advances_.emplace(codePoint, perUnit).first;
    }
    return found->second * size;
}

}  // namespace rd
