// Text: measuring, wrapping and placing the lines of a label.
#include "platform/ui/Text.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/Utf8.hpp"

namespace rd {

// Breaks a label's string into lines, picks a font size that fits, and places the lines on screen
// as draw items. Draw and InkRects both go through PlaceLines, so the ink that is measured matches
// the text that is drawn; they rely on the results of a layout pass, whereas layout() works from
// rect() and can run before one. The placed lines point into the layout cached by LayoutFor, so
// they must be used before it is rebuilt. A label starts out not being a raycast target, so it
// does not catch the pointer.
Text::Text() {
    SetRaycastTarget(false);
}

// Keeps one layout and compares all its inputs, the font included, on each call, so a changed text
// or spacing needs no explicit reset. The reference stays the same object, but a later call with
// other inputs overwrites its contents. A maxWidth of 0 means no wrapping.
const TextLayout& Text::LayoutFor(float size, float maxWidth) {
    FontMetrics& metrics = UiSystem::ActiveFont();
    if (text_ != cachedText_ || size != cachedSize_ || maxWidth != cachedWidth_ ||
        lineSpacing_ != cachedSpacing_ || &metrics != cachedMetrics_) {
        cached_ = TextLayout::Make(text_, size, maxWidth, lineSpacing_, metrics);
        cachedText_ = text_;
        cachedSize_ = size;
        cachedWidth_ = maxWidth;
        cachedSpacing_ = lineSpacing_;
        cachedMetrics_ = &metrics;
    }
    return cached_;
}

// Best fit is off when bestFitMin_ is not positive or not below fontSize_. Otherwise the size
// drops by 1 until the lines fit both ways. The trial layouts stay local, so they do not push the
// cached one out.
float Text::FittedSize(Vector2 rectSize) {
    if (bestFitMin_ <= 0 || bestFitMin_ >= fontSize_) return fontSize_;
    if (text_ == fittedText_ && fontSize_ == fittedFrom_ && rectSize == fittedRect_) return fitted_;
    FontMetrics& metrics = UiSystem::ActiveFont();
    const float maxWidth = wrap_ && rectSize.x > 0 ? rectSize.x : 0.0f;
    float size = fontSize_;
    for (; size > bestFitMin_; size -= 1) {
        const TextLayout lines = TextLayout::Make(text_, size, maxWidth, lineSpacing_, metrics);
        if (lines.width <= rectSize.x && lines.height <= rectSize.y) break;
    }
    // The last step can pass the minimum: from 20.5 with a minimum of 18 the loop ends at 17.5,
    // and max brings it back to 18. The minimum is returned even if the text still overflows
    // there.
    fitted_ = std::max(size, bestFitMin_);
    fittedText_ = text_;
    fittedFrom_ = fontSize_;
    fittedRect_ = rectSize;
    return fitted_;
}

const TextLayout& Text::layout() {
    const RectTransform* rt = GetComponent<RectTransform>();
    const Rect rect = rt ? rt->rect() : Rect{};
    const float width = wrap_ && rt ? rect.width : 0.0f;
    // Stretched anchors with a negative sizeDelta can make the width negative; it is then passed
    // as 0, which turns wrapping off.
    return LayoutFor(FittedSize(rect.size()), width > 0 ? width : 0.0f);
}

// The width on unwrapped lines at the full fontSize_, ignoring best fit, whereas preferredHeight
// uses the wrapped and fitted layout.
float Text::preferredWidth() {
    FontMetrics& metrics = UiSystem::ActiveFont();
    return TextLayout::Make(text_, fontSize_, 0, lineSpacing_, metrics).width;
}

float Text::preferredHeight() {
    return layout().height;
}

// Gives size back in canvas units, while the boxes and baselines are in screen pixels with y
// upwards.
std::vector<Text::PlacedLine> Text::PlaceLines(const RectTransform& rt, float& size) {
    size = FittedSize(rt.laidOutSize());
    const float width = wrap_ ? rt.laidOutSize().x : 0.0f;
    const TextLayout& lines = LayoutFor(size, width > 0 ? width : 0.0f);
    const Vector2 scale = rt.pixelScale();
    const Rect& box = rt.screenRect();
    const float lineHeight = lines.lineHeight * scale.y;
    const float blockHeight = lineHeight * static_cast<float>(lines.lines.size());
    // The alignment value counts through a 3 by 3 grid, row by row from the top left: 5 gives
    // column 2 and row 1, the right edge at middle height.
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    float top = box.yMax();
    // For three lines of 20 pixels in a box from 100 to 200, the block's top is 200 at the top,
    // 180 in the middle and 160 at the bottom.
    if (row == 1) top = box.center().y + blockHeight * 0.5f;
    if (row == 2) top = box.yMin() + blockHeight;
    const float ascent = UiSystem::ActiveFont().Ascent(size) * scale.y;

    std::vector<PlacedLine> placed;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const TextLine& line = lines.lines[i];
        // A blank line yields no box, but i still counts it, so the lines below keep their
        // distance.
        if (line.end == line.begin) continue;
        const float lineWidth = line.width * scale.x;
        float x = box.xMin();
        if (column == 1) x = box.center().x - lineWidth * 0.5f;
        if (column == 2) x = box.xMax() - lineWidth;
        const float lineTop = top - lineHeight * static_cast<float>(i);
        placed.push_back(
            {&line, {x, lineTop - lineHeight, lineWidth, lineHeight}, lineTop - ascent});
    }
    return placed;
}

void Text::Draw(UiDrawList& list, const RectTransform& rt) {
    if (text_.empty()) return;
    const Vector2 scale = rt.pixelScale();
    float size = fontSize_;
    const std::vector<PlacedLine> lines = PlaceLines(rt, size);
    UiDrawItem base = BaseItem(rt, color());
    base.kind = UiDrawItem::Kind::Text;
    base.pixelSize = size * scale.y;
    for (const PlacedLine& placed : lines) {
        UiDrawItem item = base;
        item.rect = placed.box;
        item.baseline = placed.baseline;
        // begin and end are byte offsets into text_, so text_ must not change between placing and
        // copying.
        item.text.assign(text_, placed.line->begin, placed.line->end - placed.line->begin);
        if (shadow_.a > 0) {
            // The shadow fades with the label: a shadow alpha of 0.5 under an rt alpha of 0.5
            // gives 0.25.
            item.shadowColor = shadow_.WithAlpha(shadow_.a * rt.alpha());
            item.shadowOffset = {shadowOffset_ * scale.x, shadowOffset_ * scale.y};
        }
        list.items.push_back(std::move(item));
    }
}

// Gives one box per line around the glyphs' actual marks, not their line height. Lines without
// ink, such as spaces only, are left out, so the result can be shorter than the list of lines.
std::vector<Rect> Text::InkRects(const RectTransform& rt) {
    std::vector<Rect> rects;
    if (text_.empty()) return rects;
    FontMetrics& metrics = UiSystem::ActiveFont();
    const Vector2 scale = rt.pixelScale();
    float fitted = fontSize_;
    const std::vector<PlacedLine> lines = PlaceLines(rt, fitted);
    const float size = fitted * scale.y;  // the pixel size the renderer draws at
    for (const PlacedLine& placed : lines) {
        float pen = placed.box.x;
        GlyphInk ink{0, 0, 0, 0};
        bool any = false;
        // Utf8::Next moves pos on by a whole code point, which is why the loop has no step of its
        // own.
        for (std::size_t pos = placed.line->begin; pos < placed.line->end;) {
            const char32_t c = Utf8::Next(text_, pos);
            const GlyphInk glyph = metrics.Ink(c, size);
            if (!glyph.empty()) {
                const GlyphInk at{pen + glyph.minX, pen + glyph.maxX, glyph.minY, glyph.maxY};
                // The first inked glyph replaces the zero box; merging with it would stretch the
                // ink to x = 0.
                ink = any ? GlyphInk{std::min(ink.minX, at.minX), std::max(ink.maxX, at.maxX),
                                     std::min(ink.minY, at.minY), std::max(ink.maxY, at.maxY)}
                          : at;
                any = true;
            }
            // Glyphs without ink still move the pen, so a space shifts the letters after it.
            pen += metrics.Advance(c, size);
        }
        if (!any) continue;
        Rect r = Rect::MinMax(ink.minX, placed.baseline + ink.minY, ink.maxX,
                              placed.baseline + ink.maxY);
        if (shadow_.a > 0) {  // the shadow reaches down and right of the letters
            r.width += shadowOffset_ * scale.x;
            // Lowering y and growing the height by the same amount keeps the top edge in place:
            // offset 2 at scale 1.5 moves the bottom down by 3.
            r.y -= shadowOffset_ * scale.y;
            r.height += shadowOffset_ * scale.y;
        }
        rects.push_back(r);
    }
    return rects;
}

}  // namespace rd
