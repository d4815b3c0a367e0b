// Text: a label: UTF-8 text with line breaks, size, colour, alignment and wrapping in its rect.
#pragma once

#include <string>

#include "platform/ui/Graphic.hpp"
#include "platform/ui/TextLayout.hpp"

namespace rd {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

// Labels do not catch the pointer unless asked to: a button's label lets the press through
// to the button behind it.
class Text : public Graphic {
  public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }
    // In canvas units (pixels at the reference resolution).
    float fontSize() const { return fontSize_; }
    void SetFontSize(float size) { fontSize_ = size > 0 ? size : 1; }
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor anchor) { alignment_ = anchor; }
    // On: lines wrap inside the rect's width. Off: they run past it.
    bool wrap() const { return wrap_; }
    void SetWrap(bool wrap) { wrap_ = wrap; }
    float lineSpacing() const { return lineSpacing_; }
    void SetLineSpacing(float spacing) { lineSpacing_ = spacing; }
    // A copy of the lines in this colour, drawn first and offset down-right by offset canvas
    // units, so light text stays readable over a light picture. Clear: none.
    Color shadowColor() const { return shadow_; }
    float shadowOffset() const { return shadowOffset_; }
    void SetShadow(Color color, float offset = 2) {
        shadow_ = color;
        shadowOffset_ = offset;
    }

    // The size the text needs, in canvas units: preferredWidth unwrapped; preferredHeight
    // wrapped at the current rect width when wrapping is on. Headless, with the window's font.
    float preferredWidth();
    float preferredHeight();
    // The lines as they are laid out in the current rect.
    const TextLayout& layout();

    void Draw(UiDrawList& list, const RectTransform& rt) override;

  private:
    const TextLayout& LayoutFor(float maxWidth);

    std::string text_;
    float fontSize_ = 24;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Color shadow_ = Color::clear();
    float shadowOffset_ = 2;

    // The last layout, kept while text, size, spacing and width stay the same.
    TextLayout cached_;
    std::string cachedText_;
    float cachedSize_ = -1;
    float cachedWidth_ = -1;
    float cachedSpacing_ = -1;
    const void* cachedMetrics_ = nullptr;
};

}  // namespace rd
