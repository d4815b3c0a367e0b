// Tests of key and pointer edges, text entry and the clipboard, driven by a scripted source.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InputTestFixture.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

// Steps an engine frame by frame with a scripted input source and checks what Input answers after
// each step. A test either queues changes for a numbered frame with At or HoldKey, or makes them
// live between frames; either way RunFrame has to run before Input shows a key, pointer or text
// change. KeyReading and ReadKey put the held state and the two edges into one value, so a single
// comparison covers a key's whole state in a frame. The last test runs an engine with no input
// source installed.
struct KeyReading {
    bool held, down, up;
    bool operator==(const KeyReading&) const = default;
};

KeyReading ReadKey(KeyCode key) {
    return {Input::GetKey(key), Input::GetKeyDown(key), Input::GetKeyUp(key)};
}

// The pad's buttons stand for their keys whatever the source, so a script presses the pad as
// the window's pad does: south for Space, east and back for Escape, start for P.
TEST_F(InputTest, PadButtonsAlsoReadAsTheKeysTheyStandFor) {
    struct Alias {
        KeyCode button, key;
    };
    // Escape comes twice, from buttons 1 and 6, so its second round also shows that the tap ending
    // the first left no release edge behind.
    for (const Alias& alias : {Alias{KeyCode::JoystickButton0, KeyCode::Space},
                               Alias{KeyCode::JoystickButton1, KeyCode::Escape},
                               Alias{KeyCode::JoystickButton6, KeyCode::Escape},
                               Alias{KeyCode::JoystickButton7, KeyCode::P}}) {
        SCOPED_TRACE(static_cast<int>(alias.button));
        script->Press(alias.button);
        Frame();
        EXPECT_EQ(ReadKey(alias.key), (KeyReading{true, true, false}));
        script->Release(alias.button);
        Frame();
        EXPECT_EQ(ReadKey(alias.key), (KeyReading{false, false, true}));
        // A press and release between two frames leave the key up at the frame, so held is false
        // while both edges are true.
        script->Tap(alias.button);
        Frame();
        EXPECT_EQ(ReadKey(alias.key), (KeyReading{false, true, true}));
    }
    // The D-pad and the shoulder buttons are keys of their own: no arrow is pressed.
    script->Press(KeyCode::DpadLeft);
    script->Press(KeyCode::JoystickButton4);
    Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::DpadLeft));
    EXPECT_FALSE(Input::GetKey(KeyCode::LeftArrow));
    EXPECT_EQ(Input::GetAxisRaw("Horizontal"), 0);
}

TEST_F(InputTest, ScriptedHoldReportsDownOnceAndUpOnce) {
    // Frame 2 presses and frame 5 releases, so the key is held in frames 2, 3 and 4, and the
    // release frame already reads as not held.
    script->HoldKey(KeyCode::Space, 2, 5);
    const std::vector<KeyReading> expected = {
        {false, false, false},  // frame 1
        {true, true, false},    // 2: pressed
        {true, false, false},   // 3
        {true, false, false},   // 4
        {false, false, true},   // 5: released
        {false, false, false},  // 6
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        EXPECT_EQ(ReadKey(KeyCode::Space), expected[frame]) << "frame " << frame + 1;
        EXPECT_FALSE(Input::GetKey(KeyCode::Return)) << "frame " << frame + 1;
    }
}

TEST_F(InputTest, TapInsideOneFrameIsSeenAsDownAndUp) {
    script->At(3, [](ScriptedInput& in) { in.Tap(KeyCode::Escape); });
    Frame(3);
    EXPECT_EQ(ReadKey(KeyCode::Escape), (KeyReading{false, true, true}));
    EXPECT_TRUE(Input::anyKeyDown());
    Frame();
    EXPECT_EQ(ReadKey(KeyCode::Escape), (KeyReading{false, false, false}));
}

TEST_F(InputTest, LiveChangesShowInTheNextFrame) {
    Frame();
    // Made after frame 1 has run, so it waits for frame 2.
    script->Press(KeyCode::W);
    EXPECT_FALSE(Input::GetKey(KeyCode::W)) << "the current frame's answers must not change";
    Frame();
    EXPECT_EQ(ReadKey(KeyCode::W), (KeyReading{true, true, false}));
    script->ReleaseAllKeys();
    Frame();
    EXPECT_EQ(ReadKey(KeyCode::W), (KeyReading{false, false, true}));
}

TEST_F(InputTest, MouseButtonsPositionAndMovementAxes) {
    // Movement is the change in position since the frame before, at a tenth per pixel: from (100,
    // 50) to (130, 40) is 30 and -10 pixels, read as 3 and -1.
    script->At(1, [](ScriptedInput& in) { in.PointerMove({100, 50}); });
    script->At(2, [](ScriptedInput& in) { in.PointerDown({130, 40}, 0); });
    script->At(4, [](ScriptedInput& in) { in.PointerUp(0); });
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "no movement before the first frame";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_EQ(Input::mousePosition(), (Vector3{130, 40, 0}));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Mouse Y"), -1.0f);
    Frame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0) << "a still pointer reads no movement";
    Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    // Numbers just outside the valid range, 0 to kMouseButtonCount - 1, read as not held.
    EXPECT_FALSE(Input::GetMouseButton(-1));
    EXPECT_FALSE(Input::GetMouseButton(kMouseButtonCount));
}

TEST_F(InputTest, TypedAndPastedTextLastOneFrame) {
    script->At(2, [](ScriptedInput& in) {
        in.Type("ab\b");
        // Pasted text stays apart from typed text, and both keep their control characters, the
        // line break and the backspace.
        in.Paste("line\nbreak");
    });
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    Frame();
    EXPECT_EQ(Input::inputString(), "ab\b");
    EXPECT_EQ(Input::pastedString(), "line\nbreak");
    Frame();
    EXPECT_EQ(Input::inputString(), "");
    EXPECT_EQ(Input::pastedString(), "");
}

TEST_F(InputTest, ClipboardGoesThroughTheSource) {
    Input::SetClipboardText("Nick");
    EXPECT_EQ(script->clipboardText(), "Nick");
    EXPECT_EQ(Input::clipboardText(), "Nick");
}

TEST_F(InputTest, UnknownAxisReadsZeroAndIsLoggedOnce) {
    Debug::ClearCapture();
    // With this key held the real horizontal axis would not be zero, so the zero below comes from
    // the misspelt name.
    script->Press(KeyCode::RightArrow);
    Frame(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FLOAT_EQ(Input::GetAxis("Horizantal"), 0);
    int lines = 0;
    for (const auto& line : Debug::CapturedLines())
        lines += line.text.find("Horizantal") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

// InstallInput is not called here, so Input has to answer with idle values by itself; the idle
// acceleration is (0, 0, -1), not zero.
TEST(InputWithoutSystem, EverythingReadsIdle) {
    Engine engine(1);
    engine.RunFrame(1.0 / 60.0);
    EXPECT_FALSE(Input::GetKey(KeyCode::Space));
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1}));
    EXPECT_EQ(Input::clipboardText(), "");
}

}  // namespace
}  // namespace rd::test
