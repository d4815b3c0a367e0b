// WidgetTest: image fills and sprites, toggles, sliders, scrollbars and scroll views.
#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <vector>

#include "ParamNames.hpp"
#include "UiTestFixture.hpp"
#include "platform/core/Debug.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/ScrollRect.hpp"
#include "platform/ui/Scrollbar.hpp"
#include "platform/ui/Slider.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UiBuilder.hpp"

namespace rd::test {
namespace {

// Puts the image, toggle, slider, scrollbar and scroll view widgets through their paces. The fill
// and sprite-name checks call static functions; the rest build a scene on the fixture's engine,
// then act through setters or scripted pointer gestures. Build has to run first, because its
// builder lambda fills in the pointers the tests use. Gesture points come from a fresh layout
// pass, so they follow a widget that has moved.
struct FillCase {
    FillMethod method;
    // 0 fills from the rect's own x or y edge, 1 from the opposite edge.
    int origin;
    float amount;
    Rect expected;  // the covered part of a 200 × 100 rect at (10, 20)
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FillCase.
void PrintTo(const FillCase& c, std::ostream* os) {
    *os << "method" << static_cast<int>(c.method) << "_origin" << c.origin << "_amount" << c.amount;
}

class FillParts : public ::testing::TestWithParam<FillCase> {};

TEST_P(FillParts, CoverTheRightShareFromTheOrigin) {
    const FillCase c = GetParam();
    // FilledPart takes the amount before the origin, the reverse of their order in FillCase.
    const Rect part = Image::FilledPart({10, 20, 200, 100}, c.method, c.amount, c.origin);
    EXPECT_FLOAT_EQ(part.x, c.expected.x);
    EXPECT_FLOAT_EQ(part.y, c.expected.y);
    EXPECT_FLOAT_EQ(part.width, c.expected.width);
    EXPECT_FLOAT_EQ(part.height, c.expected.height);
}

// A quarter of 200 is 50, so origin 1 starts at 10 + 150 = 160; half of 100 is 50, so vertical
// origin 1 starts at 20 + 50 = 70. Amounts 1.5 and -1 clamp to the full rect and to zero width.
// The radial case expects the whole rect, since a wedge is not a rectangle.
INSTANTIATE_TEST_SUITE_P(
    Methods, FillParts,
    ::testing::Values(FillCase{FillMethod::Horizontal, 0, 0.25f, {10, 20, 50, 100}},
                      FillCase{FillMethod::Horizontal, 1, 0.25f, {160, 20, 50, 100}},
                      FillCase{FillMethod::Vertical, 0, 0.5f, {10, 20, 200, 50}},
                      FillCase{FillMethod::Vertical, 1, 0.5f, {10, 70, 200, 50}},
                      FillCase{FillMethod::Horizontal, 0, 1.5f, {10, 20, 200, 100}},
                      FillCase{FillMethod::Horizontal, 0, -1.0f, {10, 20, 0, 100}},
                      FillCase{FillMethod::Radial360, 0, 0.3f, {10, 20, 200, 100}}),
    rd::test::PrintedName{});

TEST_F(UiTest, FillAmountsReachTheDrawListClampedAndAnEmptyFillDrawsNothing) {
    Image* bar = nullptr;
    Build([&] {
        bar = MakeCanvas().AddImage("LoadingBar", "panel").Size(400, 20).Get<Image>();
        bar->SetType(Image::Type::Filled);
        bar->SetFillMethod(FillMethod::Radial360);
        bar->SetFillOrigin(2);
    });
    // Pairs of the amount set and the amount kept: 0.005 is tiny but must still draw, 1.2 clamps
    // to 1, and NaN becomes 0 instead of reaching the draw list.
    const std::vector<std::pair<float, float>> cases{
        {0.005f, 0.005f}, {0.5f, 0.5f}, {1.2f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [set, stored] : cases) {
        bar->SetFillAmount(set);
        EXPECT_FLOAT_EQ(bar->fillAmount(), stored);
        Frame();
        const auto& items = ui->BuildDrawList().items;
        // With nothing drawn there is no items[0] to look at, so the pass ends here.
        if (stored == 0) {
            EXPECT_TRUE(items.empty());
            continue;
        }
        ASSERT_EQ(items.size(), 1u);
        EXPECT_TRUE(items[0].fill.filled);
        EXPECT_EQ(items[0].fill.method, FillMethod::Radial360);
        EXPECT_EQ(items[0].fill.origin, 2);
        EXPECT_FLOAT_EQ(items[0].fill.amount, stored);
    }
}

// Looking up in both directions shows that two different entries share neither a name nor an id.
TEST(SpriteTest, EveryBuiltInNameFindsItsSprite) {
    for (const SpriteName& sprite : Sprites::all()) {
        EXPECT_EQ(Sprites::Find(sprite.name), sprite.id) << sprite.name;
        EXPECT_EQ(Sprites::NameOf(sprite.id), sprite.name);
    }
    EXPECT_EQ(Sprites::Find("star_yellow"), SpriteId::YellowStar);
    EXPECT_EQ(Sprites::Find("mission_police_car"), SpriteId::WithPoliceCarMissionIcon);
    EXPECT_FALSE(Sprites::Find("Star").has_value());
}

TEST_F(UiTest, AnUnknownSpriteNameIsLoggedAndKeepsTheOldSprite) {
    Image* image = nullptr;
    Build([&] { image = MakeCanvas().AddImage("Icon", "coin").Get<Image>(); });
    // Emptied first, so that a match below can only come from this SetSprite call.
    Debug::ClearCapture();
    EXPECT_FALSE(image->SetSprite("no_such_sprite"));
    EXPECT_EQ(image->sprite(), SpriteId::Coin);
    EXPECT_TRUE(Debug::Captured("no_such_sprite"));
}

TEST_F(UiTest, ClickingAToggleFlipsItFiresOnceAndShowsTheMark) {
    GameObject* music = nullptr;
    Build([&] { music = MakeCanvas().AddToggle("Music", true, "MUSIC").object(); });
    auto* toggle = music->GetComponent<Toggle>();
    const Graphic* mark = toggle->graphic();
    std::vector<bool> changes;
    toggle->onValueChanged.AddListener([&](bool on) { changes.push_back(on); });
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->enabled());

    Click(music);
    EXPECT_FALSE(toggle->isOn());
    EXPECT_FALSE(mark->enabled());
    Click(music);
    EXPECT_TRUE(toggle->isOn());
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));

    // The silent setter still hides the mark. The toggle is then already off, so SetIsOn(false)
    // changes nothing and the count stays at the two clicks.
    toggle->SetIsOnWithoutNotify(false);  // showing a stored setting
    toggle->SetIsOn(false);               // no change, no event
    EXPECT_FALSE(mark->enabled());
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(UiTest, ASliderFollowsThePressAndTheDragAndMovesItsFill) {
    GameObject* volume = nullptr;
    Build([&] { volume = MakeCanvas().AddSlider("Volume", 0.5f, 0, 10).Size(400, 40).object(); });
    auto* slider = volume->GetComponent<Slider>();
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });
    const Rect r = ScreenRectOf(volume);

    // The slider runs from 0 to 10 across its width, so a press at a quarter gives 2.5 without any
    // drag.
    PressAt({r.x + r.width * 0.25f, r.center().y});
    EXPECT_NEAR(slider->value(), 2.5f, 1e-4f);
    MoveTo({r.x + r.width * 0.75f, r.center().y});
    EXPECT_NEAR(slider->value(), 7.5f, 1e-4f);
    MoveTo({r.xMax() + 100, r.center().y});  // past the end: clamped
    EXPECT_FLOAT_EQ(slider->value(), 10);
    Release();
    // One event for the press and one for each of the two moves; the release adds none.
    EXPECT_EQ(values.size(), 3u);
    // The fill's right anchor shows the value.
    EXPECT_FLOAT_EQ(volume->transform()
                        ->Find("Fill")
                        ->gameObject()
                        ->GetComponent<RectTransform>()
                        ->anchorMax()
                        .x,
                    1);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->value(), 3);
}

TEST_F(UiTest, AScrollbarValueIsClampedAndPlacesItsHandle) {
    Scrollbar* bar = nullptr;
    Build([&] { bar = MakeCanvas().AddScrollbar("Music", 0.5f, 0.2f).Get<Scrollbar>(); });
    const auto* handle = bar->transform()->GetChild(0)->gameObject()->GetComponent<RectTransform>();
    // A handle of size 0.2 leaves 0.8 of the track to travel: at value 0.5 it starts at 0.5 × 0.8
    // = 0.4 and ends at 0.6, and at value 1 it starts at 0.8.
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.4f);
    EXPECT_FLOAT_EQ(handle->anchorMax().x, 0.6f);
    bar->SetValue(1.7f);
    EXPECT_FLOAT_EQ(bar->value(), 1);
    EXPECT_FLOAT_EQ(handle->anchorMin().x, 0.8f);

    const Rect r = ScreenRectOf(bar->gameObject());
    PressAt({r.x + r.width * 0.1f, r.center().y});  // the handle's centre cannot go below 0.1
    EXPECT_FLOAT_EQ(bar->value(), 0);
    Release();
}

// A 400-wide view over 1000-wide content, with a button at either end: the first starts in view,
// the last out of it. The pointers stay null until BuildStrip has run.
class ScrollViewTest : public UiTest {
  protected:
    void BuildStrip() {
        Build([&] {
            UiNode view = MakeCanvas().AddScrollView("Cars").Size(400, 100);
            UiNode content = view.Find("Viewport/Content").Size(1000, 0);
            first = content.AddButton("Car0").Anchor({0, 0.5f}).Size(100, 80).object();
            last = content.AddButton("Car9").Anchor({1, 0.5f}).Size(100, 80).object();
            scroll = view.Get<ScrollRect>();
        });
    }
    ScrollRect* scroll = nullptr;
    GameObject* first = nullptr;
    GameObject* last = nullptr;
};

TEST_F(ScrollViewTest, NormalisedPositionMovesTheContentAndStaysInRange) {
    BuildStrip();
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
    const float left = ScreenRectOf(first).x;
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0.5f);
    EXPECT_FLOAT_EQ(ScreenRectOf(first).x, left - 300);  // half of the 600 hidden units
    // Stepping past the ends, as hold-to-scroll buttons do, stops at the ends.
    for (int i = 0; i < 80; ++i)
        scroll->SetHorizontalNormalizedPosition(scroll->horizontalNormalizedPosition() + 0.01f);
    // About fifty of the eighty steps lead from 0.5 to 1; the rest push against the end.
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 1);
    scroll->SetHorizontalNormalizedPosition(-0.01f);
    EXPECT_FLOAT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollViewTest, DraggingScrollsAndCancelsTheClickOfTheButtonUnderThePress) {
    BuildStrip();
    int clicks = 0;
    first->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    // Taken once, because the button moves with the content. Both moves are offsets from this
    // point, so the drag totals 150 px, not 180.
    const Vector2 start = CentreOf(first);
    PressAt(start);
    MoveTo(start + Vector2{-30, 0});
    MoveTo(start + Vector2{-150, 0});
    Release();
    // The button travels along under the pointer, so it is the drag that cancels the click, not a
    // release outside the button.
    EXPECT_EQ(clicks, 0);
    // Dragging left by 150 px shows content further right: 150 of 600 hidden units.
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.25f, 1e-4f);
}

TEST_F(ScrollViewTest, ContentScrolledOutOfViewIsClippedAndCannotBeClicked) {
    BuildStrip();
    int clicks = 0;
    last->GetComponent<Button>()->onClick.AddListener([&] { ++clicks; });
    const Vector2 spot = CentreOf(last);  // outside the 400-wide viewport
    Click(last);
    EXPECT_EQ(clicks, 0);
    Frame();
    bool drawnClipped = false;
    for (const auto& item : ui->BuildDrawList().items) {
        // The item is recognised by its centre. If none matched, the flag would stay false and the
        // test fail, so the button must still be in the draw list, with a clip rect that leaves
        // out its centre.
        if (item.rect.center().x == spot.x) drawnClipped = item.clip.Contains(spot) == false;
    }
    EXPECT_TRUE(drawnClipped);
    // Scrolling to the end shifts the content by 600, which brings the button's centre from 950 to
    // 350 within the 400-wide view. Click then measures its place again.
    scroll->SetHorizontalNormalizedPosition(1);
    Click(last);
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace rd::test
