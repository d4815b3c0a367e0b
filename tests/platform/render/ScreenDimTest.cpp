// Which interface item goes into the 3-D view as its tint: only a plain rectangle over the whole
// screen that is the first thing drawn; anything else is drawn as it is.
#include <gtest/gtest.h>

#include "platform/render/ScreenDim.hpp"
#include "platform/ui/UiDrawList.hpp"

namespace rd::test {
namespace {

// Builds interface draw lists by hand and checks how many leading items FoldScreenDim takes into
// the frame's tint. Dim() is the one item that qualifies, and most cases change a single property
// of it to show which one matters. A result of 0 goes with a tint amount of 0; otherwise the dim's
// colour and alpha move into the tint.
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr Color kDim = Color::Bytes(6, 10, 20, 90);

UiDrawItem Dim() {
    UiDrawItem item;
    item.rect = Rect{0, 0, kWidth, kHeight};
    item.clip = item.rect;
    item.color = kDim;
    return item;
}

UiDrawItem Card() {
    UiDrawItem item = Dim();
    item.rect = Rect{400, 200, 480, 320};
    item.sprite = SpriteId::RoundedPanel;
    item.color = Color::white();
    return item;
}

// The frame needs the same size as the items, since that is what "whole screen" is measured
// against, and it starts with one camera that has no lights.
RenderFrame Frame() {
    RenderFrame frame;
    frame.width = kWidth;
    frame.height = kHeight;
    frame.cameras.emplace_back();
    return frame;
}

TEST(ScreenDimTest, OnlyAPlainFullScreenFirstRectangleIsFolded) {
    // With alpha 0 the card draws nothing, so it may come before the dim without stopping the
    // fold.
    const auto hidden = [] {
        UiDrawItem item = Card();
        item.color.a = 0;
        return item;
    };
    // The expected result counts the items used up, skipped ones included: a hidden card and then
    // the dim give 2, so drawing goes on from the card at index 2.
    const struct Case {
        const char* what;
        std::vector<UiDrawItem> items;
        std::size_t first;  // 0: nothing folded
    } cases[] = {
        {"the dim under a card", {Dim(), Card()}, 1},
        {"the dim after an item that shows nothing", {hidden(), Dim(), Card()}, 2},
        {"bigger than the screen",
         {[] {
             UiDrawItem item = Dim();
             // Reaches 700 past the screen on every side, from -700 to 1980 across; the clip still
             // covers exactly the screen.
             item.rect = Rect{-700, -700, kWidth + 1400, kHeight + 1400};
             item.clip = Rect{0, 0, kWidth, kHeight};
             return item;
         }()},
         1},
        {"a card drawn first", {Card(), Dim()}, 0},
        {"a sprite",
         {[] {
             UiDrawItem item = Dim();
             item.sprite = SpriteId::RoundedPanel;
             return item;
         }()},
         0},
        {"text",
         {[] {
             UiDrawItem item = Dim();
             item.kind = UiDrawItem::Kind::Text;
             item.text = "A";
             return item;
         }()},
         0},
        {"filled part way",
         {[] {
             UiDrawItem item = Dim();
             item.fill.filled = true;
             item.fill.amount = 0.5f;
             return item;
         }()},
         0},
        {"a pixel short of the top",
         {[] {
             UiDrawItem item = Dim();
             // The rectangle now covers 719 of the 720 rows, which is not enough.
             item.rect.height -= 1;
             return item;
         }()},
         0},
        {"clipped to a mask",
         {[] {
             UiDrawItem item = Dim();
             item.clip = Rect{0, 0, kWidth / 2, kHeight};
             return item;
         }()},
         0},
        {"an empty list", {}, 0},
    };
    for (const Case& c : cases) {
        UiDrawList list;
        list.items = c.items;
        RenderFrame frame = Frame();
        // A stale tint must be cleared even when nothing is folded, or the scene would keep the
        // last dim after it is gone.
        frame.tint = {Color::red(), 0.5f};  // whatever the last frame left
        const SceneTint& tint = frame.tint;
        EXPECT_EQ(FoldScreenDim(list, frame), c.first) << c.what;
        if (c.first == 0) {
            EXPECT_EQ(tint.amount, 0) << c.what;
        } else {
            // The tint's colour is opaque; the dim's alpha, 90 of 255 or about 0.35, goes into the
            // amount instead.
            EXPECT_EQ(tint.color, kDim.WithAlpha(1)) << c.what;
            EXPECT_FLOAT_EQ(tint.amount, kDim.a) << c.what;
        }
    }
}

// Light added to the picture saturates where it would not under the tint: not folded.
TEST(ScreenDimTest, NotUnderPoolsOfLight) {
    UiDrawList list;
    list.items = {Dim(), Card()};
    RenderFrame frame = Frame();
    // The light is on a second camera while the first has none: a light in one view is enough to
    // prevent the fold.
    frame.cameras.emplace_back().lights.push_back(0);
    EXPECT_EQ(FoldScreenDim(list, frame), 0u);
    EXPECT_EQ(frame.tint.amount, 0);
    // The same list and frame fold once the light is gone, so the light alone made the difference.
    frame.cameras.back().lights.clear();
    EXPECT_EQ(FoldScreenDim(list, frame), 1u);
}

TEST(ScreenDimTest, TheTintIsTheBlendOfTheDimOverAColour) {
    const SceneTint tint{kDim.WithAlpha(1), kDim.a};
    const Color scene = Color::Bytes(200, 120, 40);
    const Color tinted = tint.Apply(scene);
    const float a = kDim.a;
    EXPECT_FLOAT_EQ(tinted.r, kDim.r * a + scene.r * (1 - a));
    EXPECT_FLOAT_EQ(tinted.g, kDim.g * a + scene.g * (1 - a));
    EXPECT_FLOAT_EQ(tinted.b, kDim.b * a + scene.b * (1 - a));
    // A default tint has to leave a colour exactly as it was.
    EXPECT_EQ(SceneTint{}.Apply(scene), scene);
}

}  // namespace
}  // namespace rd::test
