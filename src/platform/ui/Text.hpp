// Text: a label: UTF-8 text with line breaks, size, colour, alignment and wrapping in its rect.
#pragma once

#include <string>
#include <vector>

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
    // On (a smallest size above 0): the font shrinks, a unit at a time down to that size, until
    // the lines fit the rect; for texts the game writes at run time, whose length the layout
    // cannot know. Off (0): the font keeps its size and the lines may overrun the rect.
    float bestFitMinSize() const { return bestFitMin_; }
    void SetBestFit(float minSize) { bestFitMin_ = minSize > 0 ? minSize : 0; }
    // The size the lines are drawn at in a rect of this size (canvas units).
    float FittedSize(Vector2 rectSize);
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
    // Where the drawn lines put their pixels (shadow included), one rect per line with any, in
    // screen pixels as of the latest layout pass: what a check that text touches nothing
    // measures, rather than the label's rect, which text may overrun or not fill.
    std::vector<Rect> InkRects(const RectTransform& rt);

  private:
    // One laid-out line as Draw places it: its box on screen and its baseline.
    struct PlacedLine {
        const TextLine* line;
        Rect box;
        float baseline;
    };

    const TextLayout& LayoutFor(float size, float maxWidth);
    // The lines at the size they are drawn at, placed in rt's laid-out rect.
    std::vector<PlacedLine> PlaceLines(const RectTransform& rt, float& size);

    std::string text_;
    float fontSize_ = 24;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float lineSpacing_ = 1;
    Color shadow_ = Color::clear();
    float shadowOffset_ = 2;
    float bestFitMin_ = 0;

    // The last layout, kept while text, size, spacing and width stay the same.
    TextLayout cached_;
    std::string cachedText_;
    float cachedSize_ = -1;
    float cachedWidth_ = -1;
    float cachedSpacing_ = -1;
    const void* cachedMetrics_ = nullptr;
    // The last fitted size, kept while text, size and rect stay the same.
    float fitted_ = -1;
    std::string fittedText_;
    float fittedFrom_ = -1;
    Vector2 fittedRect_;
};

}  // namespace rd
