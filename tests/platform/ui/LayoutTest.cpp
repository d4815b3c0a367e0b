// LayoutTest: anchored rects on screens of several shapes, nesting, scale about the pivot.
#include <gtest/gtest.h>

#include <ostream>

#include "ParamNames.hpp"
#include "UiTestFixture.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Each number may be off by a hundredth of a pixel, since scales such as 0.8 leave rounding in the
// products. EXPECT rather than ASSERT lets one failure report all four numbers.
void ExpectRect(const Rect& actual, const Rect& expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01f);
    EXPECT_NEAR(actual.y, expected.y, 0.01f);
    EXPECT_NEAR(actual.width, expected.width, 0.01f);
    EXPECT_NEAR(actual.height, expected.height, 0.01f);
}

struct ScreenCase {
    int width;
    int height;
    // The smaller of width / 1280 and height / 720: 1024x768 gives 0.8 from its width, not 1.067
    // from its height, and 2400x1080 gives 1.5 from its height.
    float scale;  // pixels per canvas unit
};

void PrintTo(const ScreenCase& c, std::ostream* os) {
    *os << c.width << "x" << c.height;
}

class LayoutOnScreens : public UiTest, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutOnScreens, AnchoredRectsFollowTheEdgesAndStayOnScreen) {
    const ScreenCase screen = GetParam();
    Screen::SetSize(screen.width, screen.height);
    GameObject* corner = nullptr;
    GameObject* panel = nullptr;
    GameObject* content = nullptr;
    GameObject* bottom = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        corner = canvas.AddButton("Continue", "Continue")
                     .Anchor({1, 1})
                     .At(-20, -20)
                     .Size(400, 60)
                     .object();
        panel = canvas.AddPanel("Panel").Stretch(10).object();
        content = canvas.AddEmpty("Reference").Size(1280, 720).object();
        // The anchors span the bottom edge, so the width of -100 is taken off the span, and the
        // pivot at its middle splits that into 50 units on either side.
        bottom = canvas.AddImage("Bar", "panel")
                     .Anchors({0, 0}, {1, 0})
                     .Pivot({0.5f, 0})
                     .Size(-100, 80)
                     .object();
    });
    const float s = screen.scale;
    const float w = static_cast<float>(screen.width);
    const float h = static_cast<float>(screen.height);
    EXPECT_NEAR(Canvas::all().front()->scaleFactor(), s, 1e-4f);

    // The button hangs by its upper right corner, 20 units in from both edges. At 1024x768, scale
    // 0.8, that is x = 1024 - 16 - 320 = 688 and y = 768 - 16 - 48 = 704, for 320 by 48 pixels.
    ExpectRect(ScreenRectOf(corner), {w - 20 * s - 400 * s, h - 20 * s - 60 * s, 400 * s, 60 * s});
    ExpectRect(ScreenRectOf(panel), {10 * s, 10 * s, w - 20 * s, h - 20 * s});
    ExpectRect(ScreenRectOf(bottom), {50 * s, 0, w - 100 * s, 80 * s});
    // A layout made for the reference resolution fits whole on every shape.
    const Rect reference = ScreenRectOf(content);
    // On the tall phone the 1280x720 rect becomes 1080 by 607.5, as wide as the screen, from y =
    // 866.25 to 1473.75. The hundredth of slack is for a side that lands exactly on the edge.
    EXPECT_GE(reference.xMin(), -0.01f);
    EXPECT_GE(reference.yMin(), -0.01f);
    EXPECT_LE(reference.xMax(), w + 0.01f);
    EXPECT_LE(reference.yMax(), h + 0.01f);
    EXPECT_NEAR(reference.center().x, w / 2, 0.01f);
    EXPECT_NEAR(reference.center().y, h / 2, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, LayoutOnScreens,
                         ::testing::Values(ScreenCase{1280, 720, 1.0f},      // 16:9 reference
                                           ScreenCase{1920, 1080, 1.5f},     // 16:9 larger
                                           ScreenCase{1024, 768, 0.8f},      // 4:3
                                           ScreenCase{2400, 1080, 1.5f},     // wide phone
                                           ScreenCase{1080, 2340, 0.84375f}  // tall phone
                                           ),
                         rd::test::PrintedName{});

TEST_F(UiTest, ChildrenAreLaidOutInsideTheirParent) {
    GameObject* box = nullptr;
    GameObject* corner = nullptr;
    GameObject* stretched = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        UiNode parent = canvas.AddEmpty("Box").At(100, 50).Size(400, 300);
        box = parent.object();
        corner = parent.AddEmpty("Corner").Anchor({0, 0}).At(10, 20).Size(50, 40).object();
        stretched = parent.AddEmpty("Inner").Anchors({0.5f, 0}, {1, 1}).Size(-20, -20).object();
    });
    // The box is centred, moved by (100, 50): lower-left at (640 + 100 - 200, 360 + 50 - 150).
    ExpectRect(ScreenRectOf(box), {540, 260, 400, 300});
    ExpectRect(ScreenRectOf(corner), {550, 280, 50, 40});
    // The anchors take the right half of the box, 200 by 300 from (740, 260). The size of -20
    // leaves 180 by 280, centred in it, so 10 in from its sides.
    ExpectRect(ScreenRectOf(stretched), {750, 270, 180, 280});
    // rect() works from the parent chain without a layout pass, with the pivot at the centre.
    const Rect local = stretched->GetComponent<RectTransform>()->rect();
    ExpectRect(local, {-90, -140, 180, 280});
}

TEST_F(UiTest, LocalScaleShrinksARectAndItsChildrenAboutThePivot) {
    GameObject* panel = nullptr;
    GameObject* child = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        UiNode box = canvas.AddEmpty("Box").Size(400, 200);
        panel = box.object();
        child = box.AddEmpty("Child").Anchor({1, 1}).Size(100, 50).object();
    });
    // The box shrinks about its centre at (640, 360), so its upper right corner comes in from
    // (840, 460) to (740, 410). The child, at half its 100 by 50, hangs from that corner: 740 - 50
    // = 690 and 410 - 25 = 385.
    panel->transform()->SetLocalScale({0.5f, 0.5f, 1});
    ExpectRect(ScreenRectOf(panel), {540, 310, 200, 100});
    // The child keeps its corner of the (shrunk) parent and shrinks with it.
    ExpectRect(ScreenRectOf(child), {690, 385, 50, 25});
    // Its own layout size is unchanged: scaling is a look, not a new layout.
    EXPECT_FLOAT_EQ(child->GetComponent<RectTransform>()->laidOutSize().x, 100);
}

TEST_F(UiTest, SizeDeltaSetByGameCodeTakesEffectInTheNextLayout) {
    GameObject* button = nullptr;
    Build([&] { button = MakeCanvas().AddButton("Continue", "Continue").Size(300, 60).object(); });
    EXPECT_FLOAT_EQ(ScreenRectOf(button).width, 300);
    button->GetComponent<RectTransform>()->SetSizeDelta({400, 60});
    // The new size waits for a layout pass, which this frame runs; screenRect() then reads its
    // result.
    Frame();
    EXPECT_FLOAT_EQ(button->GetComponent<RectTransform>()->screenRect().width, 400);
}

TEST_F(UiTest, InactiveObjectsAreNeitherLaidOutNorDrawn) {
    GameObject* hidden = nullptr;
    Build([&] {
        UiNode canvas = MakeCanvas();
        canvas.AddImage("Shown", "coin");
        UiNode holder = canvas.AddEmpty("Holder");
        hidden = holder.AddImage("Hidden", "lock").object();
        // Switches off the holder alone; the image in it stays active itself and is left out
        // because of its parent.
        holder.Closed();
    });
    ASSERT_EQ(ui->BuildDrawList().items.size(), 1u);
    EXPECT_EQ(ui->BuildDrawList().items[0].sprite, SpriteId::Coin);
    hidden->transform()->parent()->gameObject()->SetActive(true);
    Frame();
    ASSERT_EQ(ui->BuildDrawList().items.size(), 2u);
    EXPECT_EQ(ui->BuildDrawList().items[1].sprite, SpriteId::Lock);
}

TEST_F(UiTest, CanvasesDrawInSortingOrderThenCreationOrder) {
    Build([&] {
        // Made first but sorted last: order 5 puts the star above both canvases of order 0, which
        // keep the order they were made in.
        MakeCanvas("Top", 5).AddImage("A", "star");
        MakeCanvas("Base", 0).AddImage("B", "coin");
        MakeCanvas("AlsoBase", 0).AddImage("C", "lock");
    });
    const auto& items = ui->BuildDrawList().items;
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[0].sprite, SpriteId::Coin);
    EXPECT_EQ(items[1].sprite, SpriteId::Lock);
    EXPECT_EQ(items[2].sprite, SpriteId::Star);
}

// Nothing draws here (no renderer): a frame lays the canvases out for its pointer events only.
TEST_F(UiTest, AFrameThatNothingDrawsLaysOutOnceAndMakesNoDrawList) {
    Build([&] { MakeCanvas().AddButton("Continue", "Continue").Size(300, 60); });
    const unsigned before = ui->layout().pass();
    Frame(3);
    // One pass a frame: a second pass in a frame, or a skipped one, would break the count of
    // three.
    EXPECT_EQ(ui->layout().pass(), before + 3);
    // drawList() only hands back what has been built so far, while BuildDrawList() makes a list on
    // the spot.
    EXPECT_TRUE(ui->drawList().items.empty());
    EXPECT_FALSE(ui->BuildDrawList().items.empty()) << "made when asked for";
}

}  // namespace
}  // namespace rd::test
