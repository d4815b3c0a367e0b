// GlUiRenderer's items as vertices: sprites cut to their clip and fill, text lines from the
// glyph atlas with their shadows.
#include <algorithm>
#include <cmath>

#include "platform/render/backends/GlUiRenderer.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace rd {

namespace {

// How the fill shader reads an item's fill: method (0 none, 1 horizontal, 2 vertical,
// 3 radial), amount, origin, clockwise.
std::array<float, 4> FillOf(const ImageFill& fill) {
    const float method = !fill.filled                            ? 0.0f
                         : fill.method == FillMethod::Horizontal ? 1.0f
                         : fill.method == FillMethod::Vertical   ? 2.0f
                                                                 : 3.0f;
    return {method, fill.amount, static_cast<float>(fill.origin), fill.clockwise ? 1.0f : 0.0f};
}

// The clip narrowed to what a fill from a side shows: everything up to amount of the rect from
// its origin side (the soft rim outside the rect on that side included).
Rect NarrowedByFill(const UiDrawItem& item) {
    const Rect& r = item.rect;
    const Rect& c = item.clip;
    const float amount = item.fill.amount;
    float x0 = c.xMin(), y0 = c.yMin(), x1 = c.xMax(), y1 = c.yMax();
    const bool fromStart = item.fill.origin == 0;
    if (item.fill.method == FillMethod::Horizontal) {
        if (fromStart) x1 = std::min(x1, r.x + amount * r.width);
        if (!fromStart) x0 = std::max(x0, r.x + (1 - amount) * r.width);
    } else {
        if (fromStart) y1 = std::min(y1, r.y + amount * r.height);
        if (!fromStart) y0 = std::max(y0, r.y + (1 - amount) * r.height);
    }
    return x1 > x0 && y1 > y0 ? Rect::MinMax(x0, y0, x1, y1) : Rect{};
}

}  // namespace

void GlUiRenderer::Append(const UiDrawItem& item) {
    item_.clear();
    if (item.kind == UiDrawItem::Kind::Text) {
        if (textReady_) AddText(item);
    } else {
        AddSprite(item);
    }
}

void GlUiRenderer::AddSprite(const UiDrawItem& item) {
    shapes_.clear();
    UiGeometry geometry(shapes_);
    geometry.SetFrame(item.rect);
    geometry.Sprite(item.sprite, item.rect, item.color, item.preserveAspect);
    ImageFill fill = item.fill;
    int variant = reference_ ? kClip | kFill : 0;
    if (!reference_) {
        // Only a radial fill needs the shader's maths; one from a side is a clip rect.
        Rect clip = item.clip;
        if (fill.filled && fill.amount <= 0) return;
        if (fill.filled && fill.amount >= 1) fill.filled = false;
        if (fill.filled && fill.method == FillMethod::Radial360) {
            variant = kFill;
        } else if (fill.filled) {
            clip = NarrowedByFill(item);
            fill.filled = false;
        }
        if (clip.empty()) return;
        ClipTriangles(shapes_, 0, clip);
    }
    const std::array<float, 4> f = FillOf(fill);
    const Rect& c = item.clip;
    for (const UiVertex& v : shapes_) {
        item_.push_back({{v.position.x, v.position.y},
                         {v.uv.x, v.uv.y},
                         {v.color.r, v.color.g, v.color.b, v.color.a},
                         {v.local.x, v.local.y},
                         {c.xMin(), c.yMin(), c.xMax(), c.yMax()},
                         {f[0], f[1], f[2], f[3]},
                         {},
                         {},
                         {}});
    }
    Batch(variant);
}

// Where each glyph of the line and its shadow go, the pen rounded to whole pixels so that the
// atlas's texels land on pixels; the shadow's pen runs from its own start, as a line of its own.
void GlUiRenderer::LayOutLine(const UiDrawItem& item) {
    pieces_.clear();
    FontMetrics& metrics = UiSystem::ActiveFont();
    const int size = static_cast<int>(std::lround(item.pixelSize));
    const float baseline = std::round(item.baseline);
    const float shadowBaseline = std::round(item.baseline - item.shadowOffset.y);
    float pen = item.rect.x;
    float shadowPen = item.rect.x + item.shadowOffset.x;
    const float wu = atlas_.whiteU(), wv = atlas_.whiteV();
    for (std::size_t pos = 0; pos < item.text.size();) {
        const char32_t cp = Utf8::Next(item.text, pos);
        const float advance = metrics.Advance(cp, item.pixelSize);
        const GlyphAtlas::Glyph* glyph =
            cp == U' ' || cp == U'\t' ? nullptr : &atlas_.Get(cp, size);
        if (glyph && glyph->provided && glyph->width > 0) {
            const auto at = [&](float x, float line) {
                return Rect{std::round(x) + static_cast<float>(glyph->left),
                            line + static_cast<float>(glyph->top - glyph->height),
                            static_cast<float>(glyph->width), static_cast<float>(glyph->height)};
            };
            pieces_.push_back({at(pen, baseline), at(shadowPen, shadowBaseline), glyph->u0,
                               glyph->v0, glyph->u1, glyph->v1, false});
        } else if (glyph && !glyph->provided) {
            // The box a missing character shows as, one em wide like its measured advance.
            const float em = item.pixelSize;
            const float t = Mathf::Max(1.0f, em * 0.06f);
            const auto sides = [&](float x, float line) {
                const Rect box{x + em * 0.1f, line, em * 0.8f, em * 0.75f};
                return std::array<Rect, 4>{
                    Rect{box.x, box.y, box.width, t}, Rect{box.x, box.yMax() - t, box.width, t},
                    Rect{box.x, box.y, t, box.height}, Rect{box.xMax() - t, box.y, t, box.height}};
            };
            const std::array<Rect, 4> text = sides(pen, baseline);
            const std::array<Rect, 4> shadow = sides(shadowPen, shadowBaseline);
            for (std::size_t i = 0; i < text.size(); ++i)
                pieces_.push_back({text[i], shadow[i], wu, wv, wu, wv, true});
        }
        pen += advance;
        shadowPen += advance;
    }
}

// One quad over the rect at (the piece's letter, its shadow, or both), cut to the clip unless
// the shader tests it; the atlas is read where the letter lies under each corner and, for a
// shadowed quad, where the shadow's letter lies.
void GlUiRenderer::AddQuad(const TextPiece& piece, const Rect& at, Color color,
                           const UiDrawItem& item, bool shadowed) {
    const Rect r = reference_ ? at : Rect::Intersect(at, item.clip);
    if (r.empty()) return;
    const auto uvIn = [&](const Rect& letter, float x, float y) -> std::array<float, 2> {
        if (piece.solid) return {piece.u0, piece.v0};
        return {piece.u0 + (x - letter.x) / GlyphAtlas::kSize,
                piece.v0 + (y - letter.y) / GlyphAtlas::kSize};
    };
    const Color shade = shadowed && !piece.solid ? item.shadowColor : Color::clear();
    const Rect& c = item.clip;
    const std::array<float, 4> box =
        piece.solid ? std::array<float, 4>{0, 0, 1, 1}
                    : std::array<float, 4>{piece.u0, piece.v0, piece.u1, piece.v1};
    const auto corner = [&](float x, float y) {
        const auto uv = uvIn(piece.text, x, y);
        const auto shadowUv = uvIn(piece.shadow, x, y);
        item_.push_back({{x, y},
                         {uv[0], uv[1]},
                         {color.r, color.g, color.b, color.a},
                         {},
                         {c.xMin(), c.yMin(), c.xMax(), c.yMax()},
                         {},
                         {shadowUv[0], shadowUv[1]},
                         {shade.r, shade.g, shade.b, shade.a},
                         {box[0], box[1], box[2], box[3]}});
    };
    corner(r.xMin(), r.yMin());
    corner(r.xMax(), r.yMin());
    corner(r.xMax(), r.yMax());
    corner(r.xMin(), r.yMin());
    corner(r.xMax(), r.yMax());
    corner(r.xMin(), r.yMax());
}

void GlUiRenderer::AddText(const UiDrawItem& item) {
    LayOutLine(item);
    const bool shadowed = item.shadowColor.a > 0;
    if (!shadowed || reference_) {
        // The reference draws the shadow as a line of its own first, then the letters over it.
        if (shadowed) {
            for (const TextPiece& piece : pieces_) {
                TextPiece alone = piece;
                alone.text = piece.shadow;
                AddQuad(alone, piece.shadow, item.shadowColor, item, false);
            }
        }
        for (const TextPiece& piece : pieces_)
            AddQuad(piece, piece.text, item.color, item, false);
        Batch(reference_ ? kClip | kTextured : kTextured);
        return;
    }
    // One quad a glyph over its letter and its shadow; a missing character's box sides stay two
    // quads each, the shadow's first.
    for (const TextPiece& piece : pieces_) {
        if (piece.solid) {
            AddQuad(piece, piece.shadow, item.shadowColor, item, true);
            AddQuad(piece, piece.text, item.color, item, true);
        } else {
            const Rect both = Rect::MinMax(std::min(piece.text.xMin(), piece.shadow.xMin()),
                                           std::min(piece.text.yMin(), piece.shadow.yMin()),
                                           std::max(piece.text.xMax(), piece.shadow.xMax()),
                                           std::max(piece.text.yMax(), piece.shadow.yMax()));
            AddQuad(piece, both, item.color, item, true);
        }
    }
    Batch(kTextured | kShadow);
}

}  // namespace rd
