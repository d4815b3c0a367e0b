// GlyphAtlas: SDL2_ttf glyph rendering, shelf packing and the texture upload.
#include "platform/render/backends/GlyphAtlas.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

// The smallest box of an RGBA surface's pixels that holds every one with any alpha; zero
// width when none has.
struct Ink {
    int left = 0, top = 0, width = 0, height = 0;
};

// Reads byte 3 of each four-byte pixel as alpha, so the surface must already be in RGBA byte
// order.
Ink InkOf(const SDL_Surface& surface) {
    const auto* pixels = static_cast<const std::uint8_t*>(surface.pixels);
    // The bounds start inside out, so the first inked pixel sets all four; maxX still at -1 after
    // the scan means there was no ink.
    int minX = surface.w, maxX = -1, minY = surface.h, maxY = -1;
    for (int row = 0; row < surface.h; ++row) {
        for (int col = 0; col < surface.w; ++col) {
            if (pixels[row * surface.pitch + col * 4 + 3] == 0) continue;
            minX = std::min(minX, col);
            maxX = std::max(maxX, col);
            minY = std::min(minY, row);
            maxY = std::max(maxY, row);
        }
    }
    if (maxX < 0) return {};
    // Both bounds are inclusive, hence the + 1: ink in columns 3 to 7 is 5 wide.
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

}  // namespace

GlyphAtlas::~GlyphAtlas() {
    // Fonts have to be closed while SDL2_ttf is still running, so this comes before TTF_Quit.
    // Deleting the texture needs the GL context to be current.
    for (auto& [size, font] : fonts_)
        TTF_CloseFont(font);
    if (texture_) gl::DeleteTextures(1, &texture_);
    if (ttfStarted_) TTF_Quit();
}

bool GlyphAtlas::Init(const std::string& fontPath) {
    if (TTF_Init() != 0) {
        Debug::LogError("Render: SDL2_ttf does not start: ", TTF_GetError());
        return false;
    }
    ttfStarted_ = true;
    path_ = fontPath;
    Reset();
    if (path_.empty()) {
        Debug::LogWarning("Render: no font file; interface text is not drawn");
        return false;
    }
    return true;
}

void GlyphAtlas::Reset() {
    pixels_.assign(static_cast<std::size_t>(kSize) * kSize, 0);
    // whiteU and whiteV give 1/1024, the border between texels 0 and 1, where linear filtering
    // blends both; a single white texel would come out grey.
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 3; ++x)
            pixels_[static_cast<std::size_t>(y) * kSize + x] = 255;  // the white corner
    }
    glyphs_.clear();
    // Packing starts to the right of the white corner, and the first shelf is at least 4 high, so
    // the next one starts at row 5 or above.
    shelfX_ = 4;
    shelfY_ = 0;
    shelfHeight_ = 4;
    dirty_ = true;
}

_TTF_Font* GlyphAtlas::Font(int pixelSize) {
    auto found = fonts_.find(pixelSize);
    if (found != fonts_.end()) return found->second;
    TTF_Font* font = path_.empty() ? nullptr : TTF_OpenFont(path_.c_str(), pixelSize);
    if (!font && !path_.empty()) {
        Debug::LogError("Render: cannot open font ", path_, ": ", TTF_GetError());
        // With the path gone, later sizes get null without another try or another log line; sizes
        // already open are still found in fonts_.
        path_.clear();
    }
    if (font) TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    fonts_.emplace(pixelSize, font);
    return font;
}

bool GlyphAtlas::Place(int w, int h, int& x, int& y) {
    // The extra texel keeps linear filtering from picking up a neighbour's edge. With shelfX_ at
    // 1000, a width of 23 still fits (1024), while 24 opens a new shelf above the tallest glyph of
    // this one.
    if (shelfX_ + w + 1 > kSize) {
        shelfY_ += shelfHeight_ + 1;
        shelfX_ = 0;
        shelfHeight_ = 0;
    }
    if (shelfY_ + h + 1 > kSize) return false;
    x = shelfX_;
    y = shelfY_;
    shelfX_ += w + 1;
    shelfHeight_ = std::max(shelfHeight_, h);
    return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(char32_t codePoint, int pixelSize) {
    // Clamped before the key is built, so sizes 300 and 256 share one entry. The size fills the
    // key's upper 32 bits and the character the lower, so no two pairs collide.
    pixelSize = std::clamp(pixelSize, 4, 256);
    const std::uint64_t key = (static_cast<std::uint64_t>(pixelSize) << 32) | codePoint;
    auto found = glyphs_.find(key);
    if (found != glyphs_.end()) return found->second;

    Glyph glyph;
    TTF_Font* font = Font(pixelSize);
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // A null font or a missing character leaves provided false; that result is cached too, so the
    // font is asked only once.
    if (font && TTF_GlyphIsProvided32(font, codePoint) &&
        TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.provided = true;
        SDL_Surface* rendered =
            TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
        // Converted so that alpha is the fourth byte on any byte order, as InkOf and the copy
        // below expect.
        SDL_Surface* surface =
            rendered ? SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (rendered) SDL_FreeSurface(rendered);
        // The surface spans the font's whole line height from its ascent down; only the rows
        // and columns with ink are kept, so a glyph's quad shades no empty pixels.
        const Ink ink = surface ? InkOf(*surface) : Ink{};
        int x = 0, y = 0;
        // A provided glyph without ink takes no atlas space and keeps width 0; LayOutLine then
        // draws nothing but still moves the pen.
        if (ink.width > 0) {
            if (!Place(ink.width, ink.height, x, y)) {
                Debug::Log("Render: the glyph atlas is full; starting it over");
                // Empties glyphs_ as well, so a reference from an earlier Get must not be used
                // after this. The new glyph is stored only at the end and survives.
                Reset();
                Place(ink.width, ink.height, x, y);
            }
            glyph.width = ink.width;
            glyph.height = ink.height;
            // The surface starts at the pen, or left of it when minX is negative: minX -2 with ink
            // in column 0 gives -2, minX 1 with ink from column 1 gives 1.
            glyph.left = std::min(minX, 0) + ink.left;
            glyph.top = TTF_FontAscent(font) - ink.top;
            const auto* src = static_cast<const std::uint8_t*>(surface->pixels);
            for (int row = 0; row < ink.height; ++row) {
                // With y 50 and 10 rows of ink, the top row lands in 59 and the last in 50.
                const int destRow = y + (ink.height - 1 - row);  // atlas rows go up
                const std::uint8_t* from = src + (ink.top + row) * surface->pitch + ink.left * 4;
                for (int col = 0; col < ink.width; ++col) {
                    pixels_[static_cast<std::size_t>(destRow) * kSize + x + col] =
                        from[col * 4 + 3];
                }
            }
            glyph.u0 = static_cast<float>(x) / kSize;
            glyph.v0 = static_cast<float>(y) / kSize;
            glyph.u1 = static_cast<float>(x + ink.width) / kSize;
            glyph.v1 = static_cast<float>(y + ink.height) / kSize;
            dirty_ = true;
            ++rendered_;
        }
        if (surface) SDL_FreeSurface(surface);
    }
    return glyphs_.emplace(key, glyph).first->second;
}

// New glyphs go into a texture of their own: changing one that earlier draws have used makes
// llvmpipe finish everything already sent this frame first (8-10 ms on two cores), where
// making a new one costs a copy of the pixels (0.5 ms).
void GlyphAtlas::Bind() {
    gl::ActiveTexture(GL_TEXTURE0);
    if (!dirty_) {
        gl::BindTexture(GL_TEXTURE_2D, texture_);
        return;
    }
    if (texture_) gl::DeleteTextures(1, &texture_);
    gl::GenTextures(1, &texture_);
    gl::BindTexture(GL_TEXTURE_2D, texture_);
    // There are no mip levels, and GL's default minifying filter would need them to sample the
    // texture at all.
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl::TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gl::PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // One red byte a texel holds the coverage; the whole atlas is sent, since the texture is new.
    gl::TexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                   pixels_.data());
    dirty_ = false;
}

}  // namespace rd
