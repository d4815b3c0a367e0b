// Text: measuring, wrapping and placing the lines of a label.
#include "platform/ui/Text.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/RectTransform.hpp"

namespace rd {

Text::Text() {
    SetRaycastTarget(false);
}

const TextLayout& Text::LayoutFor(float maxWidth) {
    FontMetrics& metrics = UiFonts::Default();
    // These are the inputs that decide where lines break and how large they are. Colour, alignment
    // and shadow are left out because Draw applies them afterwards; a new setting that affects
    // Make must join this test. The cached size starts at -1 and SetFontSize never stores less
    // than 1, so the first call builds a layout.
    if (text_ != cachedText_ || fontSize_ != cachedSize_ || maxWidth != cachedWidth_ ||
        lineSpacing_ != cachedSpacing_ || &metrics != cachedMetrics_) {
        cached_ = TextLayout::Make(text_, fontSize_, maxWidth, lineSpacing_, metrics);
        cachedText_ = text_;
        cachedSize_ = fontSize_;
        cachedWidth_ = maxWidth;
        cachedSpacing_ = lineSpacing_;
        cachedMetrics_ = &metrics;
    }
    // The reference points at the one cached layout, so a later call with other inputs overwrites
    // what it refers to.
    return cached_;
}

const TextLayout& Text::layout() {
    const RectTransform* rt = GetComponent<RectTransform>();
    // A width of 0 tells Make to break only at newlines, which covers both wrapping off and a
    // missing rect.
    const float width = wrap_ && rt ? rt->rect().width : 0.0f;
    return LayoutFor(width > 0 ? width : 0.0f);
}

float Text::preferredWidth() {
    FontMetrics& metrics = UiFonts::Default();
    // Measured apart from the cache, so asking for the unwrapped width does not throw away the
    // wrapped layout.
    return TextLayout::Make(text_, fontSize_, 0, lineSpacing_, metrics).width;
}

float Text::preferredHeight() {
    return layout().height;
}

void Text::Draw(UiDrawList& list, const RectTransform& rt) {
    if (text_.empty()) return;
    const float width = wrap_ ? rt.laidOutSize().x : 0.0f;
    const TextLayout& lines = LayoutFor(width > 0 ? width : 0.0f);
    const Vector2 scale = rt.pixelScale();
    const Rect& box = rt.screenRect();
    const float lineHeight = lines.lineHeight * scale.y;
    const float blockHeight = lineHeight * static_cast<float>(lines.lines.size());
    // The anchors are declared three to a row, so MiddleRight, value 5, gives column 2 and row 1.
    const int column = static_cast<int>(alignment_) % 3;
    const int row = static_cast<int>(alignment_) / 3;
    float top = box.yMax();
    // Y grows upwards: a 40-pixel block in a box from 0 to 100 has its top at 70 when centred and
    // at 40 when low.
    if (row == 1) top = box.center().y + blockHeight * 0.5f;
    if (row == 2) top = box.yMin() + blockHeight;
    const float ascent = UiFonts::Default().Ascent(fontSize_) * scale.y;

    UiDrawItem base = BaseItem(rt, color());
    base.kind = UiDrawItem::Kind::Text;
    base.pixelSize = fontSize_ * scale.y;
    for (std::size_t i = 0; i < lines.lines.size(); ++i) {
        const TextLine& line = lines.lines[i];
        // A blank line draws nothing, but it still counts in i, so the lines after it keep their
        // place.
        if (line.end == line.begin) continue;
        const float lineWidth = line.width * scale.x;
        float x = box.xMin();
        if (column == 1) x = box.center().x - lineWidth * 0.5f;
        if (column == 2) x = box.xMax() - lineWidth;
        const float lineTop = top - lineHeight * static_cast<float>(i);
        UiDrawItem item = base;
        item.rect = {x, lineTop - lineHeight, lineWidth, lineHeight};
        item.baseline = lineTop - ascent;
        item.text.assign(text_, line.begin, line.end - line.begin);
        if (shadow_.a > 0) {
            UiDrawItem shade = item;
            shade.color = shadow_.WithAlpha(shadow_.a * rt.alpha());
            shade.rect.x += shadowOffset_ * scale.x;
            shade.rect.y -= shadowOffset_ * scale.y;
            shade.baseline -= shadowOffset_ * scale.y;
            list.items.push_back(std::move(shade));
        }
        list.items.push_back(std::move(item));
    }
}

}  // namespace rd
