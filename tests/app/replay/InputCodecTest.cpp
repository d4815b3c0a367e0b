// InputCodec: whatever the devices reported, a frame's line brings back exactly that state.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/replay/InputCodec.hpp"
#include "app/replay/JsonLine.hpp"

namespace rd::test {
namespace {

// Runs input states through the writer, a JSON parse and the reader, and expects the same state
// back. The writer puts down only what changed and the reader carries the rest forward, so one
// pair of them has to follow a whole sequence in order. A separate check feeds the reader broken
// members and looks for their names in the error.
void ExpectSame(const InputState& a, const InputState& b, const std::string& step) {
    SCOPED_TRACE(step);
    EXPECT_EQ(a.keysHeld, b.keysHeld);
    EXPECT_EQ(a.keysPressed, b.keysPressed);
    EXPECT_EQ(a.keysReleased, b.keysReleased);
    EXPECT_EQ(a.mouseHeld, b.mouseHeld);
    EXPECT_EQ(a.mousePressed, b.mousePressed);
    EXPECT_EQ(a.mouseReleased, b.mouseReleased);
    EXPECT_EQ(a.mousePosition, b.mousePosition);
    EXPECT_EQ(a.mouseScroll, b.mouseScroll);
    // The sizes must match before the loop indexes both lists. A failure here leaves only this
    // function; the test goes on to its next step.
    ASSERT_EQ(a.fingers.size(), b.fingers.size());
    for (std::size_t i = 0; i < a.fingers.size(); ++i) {
        EXPECT_EQ(a.fingers[i].fingerId, b.fingers[i].fingerId);
        EXPECT_EQ(a.fingers[i].position, b.fingers[i].position);
    }
    EXPECT_EQ(a.cancelledFingers, b.cancelledFingers);
    EXPECT_EQ(a.gamepad.connected, b.gamepad.connected);
    EXPECT_EQ(a.gamepad.leftStick, b.gamepad.leftStick);
    EXPECT_EQ(a.gamepad.leftTrigger, b.gamepad.leftTrigger);
    EXPECT_EQ(a.gamepad.rightTrigger, b.gamepad.rightTrigger);
    EXPECT_EQ(a.acceleration, b.acceleration);
    EXPECT_EQ(a.typed, b.typed);
    EXPECT_EQ(a.pasted, b.pasted);
}

// Steps build on each other: a change edits the state the previous step left, so reordering them
// alters what each one tests.
struct Step {
    std::string what;
    std::function<void(InputState&)> change;  // on the state with the transients cleared
};

void Set(std::bitset<kKeyCodeCount>& keys, KeyCode key, bool on = true) {
    keys.set(KeyIndex(key), on);
}

TEST(InputCodec, EveryFrameOfASequenceComesBackExactly) {
    const std::vector<Step> steps = {
        {"nothing at all", [](InputState&) {}},
        {"Space pressed",
         [](InputState& s) {
             Set(s.keysPressed, KeyCode::Space);
             Set(s.keysHeld, KeyCode::Space);
         }},
        {"the pointer moves by a fraction",
         [](InputState& s) {
             s.mousePosition = {0.1f, 719.5f};
         }},
        {"Space released and a click inside one frame",
         [](InputState& s) {
             // Space goes from held to released, while the mouse button is pressed and released
             // without ever being held. The click leaves no trace in the held buttons, so the line
             // has to carry both events itself.
             Set(s.keysReleased, KeyCode::Space);
             Set(s.keysHeld, KeyCode::Space, false);
             s.mousePressed.set(0);
             s.mouseReleased.set(0);
         }},
        {"held without a press reported", [](InputState& s) { Set(s.keysHeld, KeyCode::UpArrow); }},
        {"released and pressed again inside one frame",
         [](InputState& s) {
             // UpArrow was held before this frame and still is after it. Comparing held keys shows
             // no change, so the release and the press must both be written out.
             Set(s.keysReleased, KeyCode::UpArrow);
             Set(s.keysPressed, KeyCode::UpArrow);
         }},
        {"fingers, a pad, a sensor, typing and scrolling",
         [](InputState& s) {
             s.fingers = {{3, {100, 200}}, {7, {1279.25f, 0}}};
             s.gamepad = {true, {-0.70710677f, 1}, 0.19f, 1};
             s.acceleration = Vector3{0.2f, -0.05f, -0.98f};
             // Quotes, a newline and a backspace can't stand bare in a JSON string, so this text
             // comes back only if it is escaped and unescaped correctly.
             s.typed = "a \"b\"\n\b";
             s.pasted = "\xF0\x9F\x9A\x91";
             s.mouseScroll = {0, -1};
         }},
        {"a finger cancelled, the sensor and pad gone",
         [](InputState& s) {
             // Finger 3 leaves the list and is named as cancelled, while finger 7 stays as it was.
             s.fingers = {{7, {1279.25f, 0}}};
             s.cancelledFingers = {3};
             s.acceleration.reset();
             s.gamepad = {};
         }},
        {"every key let go without a release reported",
         [](InputState& s) {
             // The held keys empty with no release event, so the reader can't work out held keys
             // from releases alone.
             s.keysHeld.reset();
             s.fingers.clear();
         }},
    };
    InputWriter writer;
    InputReader reader;
    InputFrame frame;
    for (const Step& step : steps) {
        // Clears what lasts a single frame before the step is applied. Without it the press of
        // Space from the second step would be repeated in each later frame.
        frame.state.ClearTransient();
        step.change(frame.state);
        JsonLine line;
        line.BeginObject();
        writer.Write(line, frame);
        line.EndObject();
        // With exceptions turned off, a bad line gives a discarded value, and the assertion below
        // can then print the line itself.
        const auto parsed = nlohmann::json::parse(line.text(), nullptr, false);
        ASSERT_FALSE(parsed.is_discarded()) << line.text();
        std::string error;
        ASSERT_TRUE(reader.Read(parsed, error)) << error << " in " << line.text();
        // Compares the reader's accumulated state, not just this line's members, so an error
        // carried over from an earlier step shows up too.
        ExpectSame(reader.state(), frame.state, step.what + ": " + std::string{line.text()});
    }
}

TEST(InputCodec, AnUnchangedFrameWritesNothing) {
    InputWriter writer;
    InputFrame frame;
    // The key is held without a press event, so the frame holds nothing that lasts one frame only.
    // The second write of it then has no difference to report.
    Set(frame.state.keysHeld, KeyCode::LeftArrow);
    frame.state.mousePosition = {10, 10};
    JsonLine first;
    writer.Write(first, frame);
    JsonLine second;
    writer.Write(second, frame);
    EXPECT_FALSE(first.text().empty());
    EXPECT_EQ(second.text(), "");
}

// Every line is valid JSON, so the refusal comes from the reader and not from the parser. The
// expected name includes its quotes, which keeps it from matching a loose word in the message. A
// new reader for each case rules out state left by the last one.
TEST(InputCodec, MalformedMembersAreRefusedWithTheirName) {
    const struct {
        const char* line;
        const char* named;
    } cases[] = {
        {R"({"down":["NoSuchKey"]})", "\"down\""}, {R"({"up":"Space"})", "\"up\""},
        {R"({"pointer":[1]})", "\"pointer\""},     {R"({"fingers":[[1,2]]})", "\"fingers\""},
        {R"({"pad":[1,0,0,0,0]})", "\"pad\""},     {R"({"sensor":"up"})", "\"sensor\""},
        {R"({"typed":5})", "\"typed\""},
    };
    for (const auto& bad : cases) {
        InputReader reader;
        std::string error;
        EXPECT_FALSE(reader.Read(nlohmann::json::parse(bad.line), error)) << bad.line;
        EXPECT_NE(error.find(bad.named), std::string::npos) << bad.line << ": " << error;
    }
}

}  // namespace
}  // namespace rd::test
