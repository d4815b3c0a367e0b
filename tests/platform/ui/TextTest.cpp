// TextTest: UTF-8 decoding, line breaking, the real font's metrics and label placement.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include <string>
#include <vector>

#include "ParamNames.hpp"
#include "UiTestFixture.hpp"
#include "platform/ui/FontMetrics.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/TextLayout.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/Utf8.hpp"
#include "platform/ui/backends/SystemFont.hpp"

namespace rd::test {
namespace {

struct DecodeCase {
    std::string bytes;
    std::vector<char32_t> expected;
};

// The bytes in hex, as the names of the cases: "47 6F" for "Go".
void PrintTo(const DecodeCase& c, std::ostream* os) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (const char byte : c.bytes) {
        // Through unsigned char, since a plain char may be signed: 0xC3 would be -61, and its
        // shift would index before the start of kHex.
        const auto b = static_cast<unsigned char>(byte);
        *os << kHex[b >> 4] << kHex[b & 15] << ' ';
    }
}

class Utf8Decode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decode, ReadsCodePointsAndReplacesBrokenBytes) {
    const DecodeCase& c = GetParam();
    std::vector<char32_t> got;
    // Next moves pos on past what it read; it has to advance on broken bytes too, or the loop
    // would not end.
    for (std::size_t pos = 0; pos < c.bytes.size();)
        got.push_back(Utf8::Next(c.bytes, pos));
    EXPECT_EQ(got, c.expected);
    EXPECT_EQ(Utf8::CountCodePoints(c.bytes), c.expected.size());
}

// Bytes that form no sequence cost one replacement each: two for C0 AF, three for ED A0 80.
// Decoding picks up at the next good byte, so the z after FF survives.
INSTANTIATE_TEST_SUITE_P(
    Sequences, Utf8Decode,
    ::testing::Values(
        DecodeCase{"Go", {U'G', U'o'}}, DecodeCase{"ë€", {0xEB, 0x20AC}},
        DecodeCase{"🚒!", {0x1F692, U'!'}}, DecodeCase{"\xC3", {Utf8::kReplacement}},  // cut short
        DecodeCase{"\xC0\xAF", {Utf8::kReplacement, Utf8::kReplacement}},             // overlong
        DecodeCase{"\xED\xA0\x80",
                   {Utf8::kReplacement, Utf8::kReplacement, Utf8::kReplacement}},  // surrogate
        DecodeCase{"a\xFFz", {U'a', Utf8::kReplacement, U'z'}}),
    rd::test::PrintedName{});

TEST(Utf8Test, EncodingRoundTrips) {
    std::string out;
    for (char32_t c : {U'A', char32_t{0xE9}, char32_t{0x20AC}, char32_t{0x1F600}})
        Utf8::Append(out, c);
    EXPECT_EQ(out, "Aé€😀");
    // The third character starts after 1 + 2 bytes, those of A and é. Index 9 is past the four
    // characters and gives the length, 10 bytes.
    EXPECT_EQ(Utf8::OffsetOf(out, 2), 3u);
    EXPECT_EQ(Utf8::OffsetOf(out, 9), out.size());
}

// Every character 10 units wide at size 10, so the breaks are easy to check by hand.
class MonoMetrics final : public FontMetrics {
  public:
    float Advance(char32_t, float size) override { return size; }
    float LineHeight(float size) const override { return size * 1.5f; }
    float Ascent(float size) const override { return size; }
    std::string description() const override { return "mono"; }
};

struct WrapCase {
    std::string text;
    // Zero sets no limit: only line breaks in the text then split it.
    float maxWidth;
    std::vector<std::string> lines;
};

void PrintTo(const WrapCase& c, std::ostream* os) {
    *os << (c.text.empty() ? "Empty" : c.text.substr(0, 24)) << " at " << c.maxWidth;
}

class Wrapping : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrapping, BreaksAtSpacesAndLineBreaks) {
    const WrapCase& c = GetParam();
    MonoMetrics metrics;
    const TextLayout layout = TextLayout::Make(c.text, 10, c.maxWidth, 1, metrics);
    std::vector<std::string> lines;
    for (const TextLine& line : layout.lines) {
        // begin and end are byte offsets into the text, while the width goes by code points: two
        // emoji are 8 bytes but 20 units wide. The space a line breaks at belongs to neither line.
        lines.push_back(c.text.substr(line.begin, line.end - line.begin));
        EXPECT_FLOAT_EQ(line.width,
                        10.0f * static_cast<float>(Utf8::CountCodePoints(lines.back())));
    }
    EXPECT_EQ(lines, c.lines);
    // An empty text still makes one line, so its height is 15 and not 0.
    EXPECT_FLOAT_EQ(layout.height, 15.0f * static_cast<float>(c.lines.size()));
}

// At 170 the 16 characters of COMPLETE MISSION take 160, and WITH would bring the line to 210, so
// it wraps. A word wider than the limit is cut where it fills the line: ABCDEFGH at 30 gives three
// letters, three, then two. Both spaces between a and b go at the break.
INSTANTIATE_TEST_SUITE_P(
    Cases, Wrapping,
    ::testing::Values(
        WrapCase{"COMPLETE MISSION WITH NO SIREN", 0, {"COMPLETE MISSION WITH NO SIREN"}},
        WrapCase{"COMPLETE MISSION WITH NO SIREN", 170, {"COMPLETE MISSION", "WITH NO SIREN"}},
        WrapCase{"You\nWon", 0, {"You", "Won"}}, WrapCase{"ABCDEFGH", 30, {"ABC", "DEF", "GH"}},
        WrapCase{"a  b", 10, {"a", "b"}}, WrapCase{"🚒🚑 go", 25, {"🚒🚑", "go"}},
        WrapCase{"", 100, {""}}),
    rd::test::PrintedName{});

TEST(FontTest, DejaVuSansMeasuresHeadlessAndScalesWithTheSize) {
    const std::unique_ptr<FontMetrics> opened = OpenSystemFont();
    FontMetrics& font = *opened;
    // The measurements below hold for this font, so the test stops if another was opened, and
    // describes it.
    ASSERT_NE(font.fontPath().find("DejaVuSans.ttf"), std::string::npos) << font.description();
    // Proportional: "W" is wider than "i"; advances grow linearly with the size.
    EXPECT_GT(font.Advance(U'W', 40), 2 * font.Advance(U'i', 40));
    EXPECT_NEAR(font.Advance(U'W', 80), 2 * font.Advance(U'W', 40), 1e-3f);
    EXPECT_GT(font.LineHeight(40), 40);
    EXPECT_LT(font.LineHeight(40), 60);
    // DejaVu Sans has no fire engine: it counts one em, like the box drawn for it.
    EXPECT_FLOAT_EQ(font.Advance(0x1F692, 40), 40);
}

// The engine's interface measures with the font plugged into it, and nothing outlives it.
class MonoFontTest : public UiTest {
  protected:
    MonoFontTest() : UiTest(std::make_unique<MonoMetrics>()) {}
};

TEST_F(MonoFontTest, TextsAreMeasuredWithThePluggedInFontAndOnlyWhileItsEngineLives) {
    Text* label = nullptr;
    Build(
        [&] { label = MakeCanvas().AddLabel("Details", "ABC DE", 30).Size(600, 100).Get<Text>(); });
    // ABC DE is six characters of 30 units, the space included, so 180; one line at 30 is 45 high.
    EXPECT_FLOAT_EQ(label->preferredWidth(), 6 * 30.0f);
    EXPECT_FLOAT_EQ(label->preferredHeight(), 45.0f);
    EXPECT_EQ(UiSystem::ActiveFont().description(), "mono");
    // Takes the plugged-in font with it, so ActiveFont has to answer with another one from here
    // on.
    engine.reset();
    EXPECT_EQ(UiSystem::ActiveFont().description(), "approximate");
}

TEST_F(UiTest, ALabelMeasuresItsTextAndWrapsInsideItsRect) {
    Text* label = nullptr;
    Build([&] {
        label = MakeCanvas()
                    .AddLabel("Details", "COMPLETE MISSION WITHIN TIME LIMIT", 30)
                    .Size(300, 200)
                    .Get<Text>();
    });
    FontMetrics& font = ui->font();
    float expected = 0;
    for (char c : std::string("COMPLETE MISSION WITHIN TIME LIMIT"))
        expected += font.Advance(static_cast<unsigned char>(c), 30);
    // The preferred width is that of the whole text on one line, even though the label wraps at
    // 300; the preferred height, checked below, counts the wrapped lines.
    EXPECT_NEAR(label->preferredWidth(), expected, 1e-3f);
    EXPECT_GT(label->layout().lines.size(), 1u);
    for (const TextLine& line : label->layout().lines)
        EXPECT_LE(line.width, 300);
    EXPECT_FLOAT_EQ(label->preferredHeight(),
                    font.LineHeight(30) * static_cast<float>(label->layout().lines.size()));
}

TEST_F(UiTest, LinesArePlacedByTheAlignmentInScreenPixels) {
    Screen::SetSize(2560, 1440);  // twice the reference: every size doubles
    Text* label = nullptr;
    Build([&] {
        label = MakeCanvas().AddLabel("Headline", "You\nWon", 40).Size(400, 200).Get<Text>();
    });
    const Rect box = ScreenRectOf(label->gameObject());
    for (TextAnchor anchor :
         {TextAnchor::UpperLeft, TextAnchor::MiddleCenter, TextAnchor::LowerRight}) {
        label->SetAlignment(anchor);
        Frame();
        const auto& items = ui->BuildDrawList().items;
        ASSERT_EQ(items.size(), 2u);
        EXPECT_EQ(items[0].text, "You");
        EXPECT_EQ(items[1].text, "Won");
        EXPECT_FLOAT_EQ(items[0].pixelSize, 80);
        const float lineHeight = ui->font().LineHeight(40) * 2;
        // y points up, so the first line has the larger top and the two tops lie one line height
        // apart.
        EXPECT_NEAR(items[0].rect.yMax() - items[1].rect.yMax(), lineHeight, 1e-3f);
        // The corner anchors are checked on the line that touches their edge: the first for the
        // top, the last for the bottom. In the middle it is the block of both lines that is
        // centred in height, so its top and bottom are averaged.
        if (anchor == TextAnchor::UpperLeft) {
            EXPECT_FLOAT_EQ(items[0].rect.x, box.x);
            EXPECT_FLOAT_EQ(items[0].rect.yMax(), box.yMax());
        } else if (anchor == TextAnchor::MiddleCenter) {
            EXPECT_NEAR(items[1].rect.center().x, box.center().x, 1e-3f);
            EXPECT_NEAR((items[0].rect.yMax() + items[1].rect.yMin()) / 2, box.center().y, 1e-3f);
        } else {
            EXPECT_NEAR(items[1].rect.xMax(), box.xMax(), 1e-3f);
            EXPECT_NEAR(items[1].rect.yMin(), box.yMin(), 1e-3f);
        }
    }
}

// A shadowed label's lines carry their shadow: its colour, and its offset down-right in screen
// pixels; the text itself stands where it would without one.
TEST_F(UiTest, AShadowIsDrawnUnderEachLineOffsetByTheCanvasScale) {
    Screen::SetSize(2560, 1440);
    Text* label = nullptr;
    Build([&] { label = MakeCanvas().AddLabel("Speed", "80\nkm", 40).Size(400, 200).Get<Text>(); });
    // A copy, not a reference, so the lists built later for the shadowed label cannot change what
    // they are compared with.
    const std::vector<UiDrawItem> plain = ui->BuildDrawList().items;
    ASSERT_EQ(plain.size(), 2u);
    for (const UiDrawItem& line : plain)
        EXPECT_EQ(line.shadowColor.a, 0);

    label->SetShadow(Color::Bytes(0, 0, 0, 128), 3);
    Frame();
    const auto& items = ui->BuildDrawList().items;
    ASSERT_EQ(items.size(), 2u);
    for (std::size_t line = 0; line < 2; ++line) {
        const UiDrawItem& text = items[line];
        EXPECT_EQ(text.text, plain[line].text);
        EXPECT_FLOAT_EQ(text.rect.x, plain[line].rect.x);
        EXPECT_FLOAT_EQ(text.baseline, plain[line].baseline);
        EXPECT_FLOAT_EQ(text.shadowOffset.x, 6);  // 3 units at twice the reference
        EXPECT_FLOAT_EQ(text.shadowOffset.y, 6);
        EXPECT_FLOAT_EQ(text.shadowColor.a, 128.0f / 255.0f);
        // The shadow's alpha of 128 must not leak into the text, which stays opaque.
        EXPECT_FLOAT_EQ(text.color.a, 1);
    }

    label->SetShadow(Color::clear());
    Frame();
    for (const UiDrawItem& line : ui->BuildDrawList().items)
        EXPECT_EQ(line.shadowColor.a, 0);
}

// The ink is where the letters' pixels fall: inside each drawn line's box, narrower than the
// advances (side bearings), down to the baseline or below it for a descender, and up to the
// capitals' top, well under the box's top (the room the font keeps for accents).
TEST_F(UiTest, InkRectsHoldTheDrawnLettersOfEachLine) {
    // At twice the reference the size of 40 becomes 80 pixels, the 80 in the limits below.
    Screen::SetSize(2560, 1440);
    Text* label = nullptr;
    Build([&] {
        label = MakeCanvas().AddLabel("Headline", "GO\nOp", 40).Size(400, 200).Get<Text>();
    });
    auto* rt = label->GetComponent<RectTransform>();
    const auto& lines = ui->BuildDrawList().items;
    const std::vector<Rect> ink = label->InkRects(*rt);
    ASSERT_EQ(ink.size(), 2u);
    ASSERT_EQ(lines.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const Rect& box = lines[i].rect;
        EXPECT_GT(ink[i].xMin(), box.xMin()) << i;
        EXPECT_LT(ink[i].xMax(), box.xMax()) << i;
        EXPECT_GE(ink[i].yMin(), box.yMin() - 1e-3f) << i;
        EXPECT_LT(ink[i].yMax(), box.yMax() - 0.1f * 80) << i;
        EXPECT_GT(ink[i].yMax(), lines[i].baseline + 0.6f * 80) << "capitals reach up " << i;
    }
    // Allows 2.4 pixels, as round letters like G and O usually dip slightly under the baseline.
    EXPECT_NEAR(ink[0].yMin(), lines[0].baseline, 0.03f * 80) << "no descender in GO";
    EXPECT_LT(ink[1].yMin(), lines[1].baseline - 0.15f * 80) << "the descender of p";
}

TEST_F(UiTest, InkRectsSkipBlankLinesAndTakeTheShadowIn) {
    Text* label = nullptr;
    Build(
        [&] { label = MakeCanvas().AddLabel("Score", "  \n2000", 36).Size(200, 120).Get<Text>(); });
    auto* rt = label->GetComponent<RectTransform>();
    const std::vector<Rect> plain = label->InkRects(*rt);
    ASSERT_EQ(plain.size(), 1u) << "a line of spaces draws nothing";
    // No frame is run before the rects are read again: InkRects takes the new shadow at once. It
    // falls down-right, so the right edge grows by 2 and the bottom drops by 2, while left and top
    // stay with the letters.
    label->SetShadow(Color::Bytes(0, 0, 0, 200), 2);
    const std::vector<Rect> shaded = label->InkRects(*rt);
    ASSERT_EQ(shaded.size(), 1u);
    EXPECT_FLOAT_EQ(shaded[0].xMax(), plain[0].xMax() + 2);
    EXPECT_FLOAT_EQ(shaded[0].yMin(), plain[0].yMin() - 2);
    EXPECT_FLOAT_EQ(shaded[0].xMin(), plain[0].xMin());
    EXPECT_FLOAT_EQ(shaded[0].yMax(), plain[0].yMax());
}

// A text the game writes at run time shrinks to its rect, one unit at a time, and no further
// than its smallest size; without best fit it keeps its size and runs over.
TEST_F(UiTest, BestFitShrinksALongTextUntilItFitsItsRect) {
    Text* label = nullptr;
    Build([&] {
        label =
            MakeCanvas().AddLabel("Title", "UPGRADED SUCCESSFULLY", 40).Size(400, 60).Get<Text>();
    });
    auto* rt = label->GetComponent<RectTransform>();
    ASSERT_GT(label->layout().height, 60) << "wraps to two lines at its own size";
    // Without best fit the answer is the label's own size, however badly the text fits.
    EXPECT_FLOAT_EQ(label->FittedSize({400, 60}), 40);

    label->SetBestFit(20);
    const float fitted = label->FittedSize({400, 60});
    EXPECT_LT(fitted, 40);
    EXPECT_GE(fitted, 20);
    // The layout follows the fitted size too: what took two lines at 40 now takes one within the
    // 400 units.
    EXPECT_EQ(label->layout().lines.size(), 1u);
    EXPECT_LE(label->layout().width, 400);
    Frame();
    const auto& items = ui->BuildDrawList().items;
    ASSERT_EQ(items.size(), 1u);
    EXPECT_FLOAT_EQ(items[0].pixelSize, fitted);
    for (const Rect& ink : label->InkRects(*rt))
        EXPECT_LE(ink.xMax(), rt->screenRect().xMax());
    // One unit larger would not have fitted.
    FontMetrics& font = ui->font();
    // The size goes down from 40 in whole units, so the first that fits is the largest: one more
    // must wrap to a second line and pass 60.
    EXPECT_GT(TextLayout::Make(label->text(), fitted + 1, 400, 1, font).height, 60);

    // Now 36 is the smallest size, and a rect of 100 by 20 is too small even for that; the text
    // runs over instead of shrinking on.
    label->SetBestFit(36);
    EXPECT_FLOAT_EQ(label->FittedSize({100, 20}), 36) << "never below the smallest size";
    // Best fit is still on, but it only shrinks: two letters in a wide rect are not blown up past
    // 40.
    label->SetText("OK");
    EXPECT_FLOAT_EQ(label->FittedSize({400, 60}), 40) << "a short text keeps its size";
}

}  // namespace
}  // namespace rd::test
