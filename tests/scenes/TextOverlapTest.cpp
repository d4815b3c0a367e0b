// TextOverlapTest: the layout rule the screen walk judges by, on small screens made for each case.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "ParamNames.hpp"
#include "TextOverlap.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Mask.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd::test {
namespace {

// Holds TextLayoutFaults to its rules on small canvases built for the purpose. A RuleCase pairs a
// builder with a piece of the fault line it should cause, or null for a screen that must pass. The
// parameterised test loads the built canvas as a scene, runs a frame and a layout pass, then
// compares the faults found. Some cases form pairs that differ in little, such as a panel's alpha,
// so both sides of a rule are held.
constexpr Color kSeeThrough = Color::Bytes(20, 28, 44, 230);
constexpr Color kOpaque = Color::Bytes(20, 28, 44);
// 150 / 255 is about 0.59, so some 0.41 of what lies beneath still shows, well above kSeen.
constexpr Color kDim = Color::Bytes(6, 10, 20, 150);

struct RuleCase {
    const char* name;
    std::function<void(UiNode canvas)> build;
    const char* fault;  // a part of one of the faults expected, or null for none
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in RuleCase's namespace;
// without it a failing case is not shown by name.
void PrintTo(const RuleCase& c, std::ostream* os) {
    *os << c.name;
}

class TextOverlapRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(TextOverlapRule, JudgesTheScreen) {
    const RuleCase& c = GetParam();
    Screen::SetSize(1280, 720);
    Engine engine(1);
    InstallPlatform(engine, PlatformDevices{std::make_unique<ScriptedInput>(), nullptr, nullptr});
    // The canvas name begins the paths in the expected faults, so the two must change together.
    // The builder holds c by reference and has to run while this test does.
    SceneManager::Register("Rule", [&c] { c.build(MakeCanvas("Screen")); });
    ASSERT_TRUE(SceneManager::LoadScene("Rule"));
    engine.RunFrame(1.0 / 60);
    UiLayout& layout = engine.GetSystem<UiSystem>()->layout();
    // Graphics not placed by the newest pass are skipped by the judge, so the pass runs right
    // before it.
    layout.Run();
    const std::vector<std::string> faults = TextLayoutFaults(layout);
    if (!c.fault) {
        EXPECT_TRUE(faults.empty()) << faults.front();
        return;
    }
    ASSERT_FALSE(faults.empty()) << "no fault found";
    // One mistake can give several lines, since a button and its label may both meet the same
    // headline, so the piece sought need not be in the first.
    const bool named = std::any_of(faults.begin(), faults.end(), [&c](const std::string& fault) {
        return fault.find(c.fault) != std::string::npos;
    });
    EXPECT_TRUE(named) << faults.front();
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextOverlapRule,
    ::testing::Values(
        RuleCase{"LabelOnItsOwnButton",
                 [](UiNode canvas) { canvas.AddButton("Play", "PLAY").Size(300, 80); }, nullptr},
        RuleCase{"LabelRunningOutOfItsButton",
                 [](UiNode canvas) {
                     // With wrapping off the text stays on one line, wider than the 120 of its
                     // button, which is its ground.
                     canvas.AddButton("Play", "PLAY AGAIN AND AGAIN")
                         .Size(120, 80)
                         .Child(0)
                         .Get<Text>()
                         ->SetWrap(false);
                 },
                 "Screen/Play/Text \"PLAY AGAIN AND AGAIN\" is cut by Screen/Play"},
        RuleCase{
            "LabelOffTheScreen",
            [](UiNode canvas) { canvas.AddLabel("Title", "RESCUE", 60).Size(400, 80).At(-700, 0); },
            "Screen/Title \"RESCUE\" runs off the screen"},
        RuleCase{"ScoreTouchingItsBonus",
                 [](UiNode canvas) {  // as the HUD had them: the score's shadow closes the gap
                     canvas.AddLabel("Score", "2000", 36)
                         .Size(200, 60)
                         .Get<Text>()
                         ->SetShadow(Color::Bytes(0, 0, 0, 200));
                     canvas.AddLabel("Bonus", "+100", 34)
                         .Size(120, 60)
                         .Pivot({0, 0.5f})
                         .At(46, 0)
                         .Align(TextAnchor::MiddleLeft);
                 },
                 "Screen/Score \"2000\" meets Screen/Bonus \"+100\""},
        RuleCase{"ScoreWellClearOfItsBonus",
                 [](UiNode canvas) {
                     canvas.AddLabel("Score", "2000", 36).Size(200, 60);
                     canvas.AddLabel("Bonus", "+100", 34).Size(200, 44).At(0, -52);
                 },
                 nullptr},
        RuleCase{"PriceTouchingItsIcon",
                 [](UiNode canvas) {
                     UiNode buy = canvas.AddButton("Buy", "2000").Size(240, 70);
                     // The icon's left edge is at 36 - 24 = 12 right of the middle, inside the
                     // centred price. The button may hold both, but the label and the icon are
                     // siblings and get no such exemption.
                     buy.AddImage("Diamond", "diamond").Size(48, 48).At(36, 0);
                 },
                 "Screen/Buy/Text \"2000\" meets Screen/Buy/Diamond"},
        RuleCase{"TitleOverAButtonThroughASeeThroughPanel",
                 [](UiNode canvas) {
                     canvas.AddButton("Brake", "BRAKE").Size(110, 130);
                     // The panel lets through 1 - 230 / 255, about 0.10, which exceeds kSeen of
                     // 0.05, so the button beneath still counts.
                     canvas.AddPanel("Result", kSeeThrough)
                         .AddLabel("Headline", "YOU WON", 64)
                         .Size(600, 90);
                 },
                 "Screen/Brake"},
        RuleCase{"TitleOverAButtonHiddenByAnOpaquePanel",
                 [](UiNode canvas) {
                     canvas.AddButton("Brake", "BRAKE").Size(110, 130);
                     canvas.AddPanel("Result", kOpaque)
                         .AddLabel("Headline", "YOU WON", 64)
                         .Size(600, 90);
                 },
                 nullptr},
        RuleCase{"PopupCardOverADimmedScreen",
                 [](UiNode canvas) {
                     canvas.AddLabel("Name", "FIRE TRUCK 01", 44).Size(600, 60).At(0, 200);
                     UiNode dim = canvas.AddImage("Dim", "none", kDim).Stretch();
                     // The card's top edge, at 400 / 2 = 200, runs through the middle of the name.
                     // That passes because the dim covers the whole name and the card is neither a
                     // text nor a labelled control.
                     dim.AddImage("Card", "panel", kOpaque).Size(600, 400).At(0, 0);
                 },
                 nullptr},
        RuleCase{"PopupButtonOverADimmedScreen",
                 [](UiNode canvas) {
                     canvas.AddLabel("Name", "FIRE TRUCK 01", 44).Size(600, 60).At(0, 200);
                     UiNode dim = canvas.AddImage("Dim", "none", kDim).Stretch();
                     // The label makes this a control that is read against the dimmed name, so the
                     // card's exemption does not apply.
                     dim.AddButton("Close", "X").Size(72, 72).At(0, 200);
                 },
                 "Screen/Dim/Close"},
        RuleCase{"RowHalfScrolledOutOfAMaskedList",
                 [](UiNode canvas) {
                     UiNode view = canvas.AddImage("List", "panel", kOpaque).Size(400, 100);
                     view.object()->AddComponent<Mask>();
                     // The row is centred at 45 and the mask ends at 50, so its top is cut off.
                     // Masked text is judged by the ink left inside the mask, which the list still
                     // holds.
                     view.AddLabel("Row", "CAPE TOWN", 40).Size(300, 60).At(0, 45);
                 },
                 nullptr},
        RuleCase{"CloseButtonOverItsHeadersEdge",
                 [](UiNode canvas) {
                     UiNode card = canvas.AddImage("Card", "panel", kOpaque).Size(620, 440);
                     card.AddImage("Header", "panel", Color::Bytes(255, 148, 36))
                         .Anchors({0, 1}, {1, 1})
                         .Pivot({0.5f, 1})
                         .Size(-24, 84)
                         .At(0, -12);
                     // A control's rect is not grown by kGap, so it must truly overlap the header
                     // to be a fault.
                     card.AddButton("Close", "X").Anchor({1, 1}).Size(72, 72).At(22, 22);
                 },
                 "Screen/Card/Close meets Screen/Card/Header"}),
    rd::test::PrintedName{});

}  // namespace
}  // namespace rd::test
