// Tests of touch phases and movement, frame by frame, with two fingers.
#include <gtest/gtest.h>

#include <vector>

#include "InputTestFixture.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

// Checks the touch list that Input gives after each frame. Tests script finger events at numbered
// frames, run the engine, and copy the list into Seen records, which keep just the fields under
// test and compare as whole values. The order of the list is part of what is checked.
struct Seen {
    int id;
    TouchPhase phase;
    Vector2 position, delta;
    bool operator==(const Seen&) const = default;
};

std::vector<Seen> Touches() {
    std::vector<Seen> seen;
    for (int i = 0; i < Input::touchCount(); ++i) {
        const Touch t = Input::GetTouch(i);
        seen.push_back({t.fingerId, t.phase, t.position, t.deltaPosition});
    }
    return seen;
}

TEST_F(InputTest, ScriptedTouchesGoThroughTheirPhases) {
    script->At(1, [](ScriptedInput& in) { in.TouchDown(0, {10, 10}); });
    script->At(2, [](ScriptedInput& in) { in.TouchDown(1, {200, 80}); });
    script->At(3, [](ScriptedInput& in) { in.TouchMove(0, {14, 7}); });
    script->At(4, [](ScriptedInput& in) { in.TouchUp(0); });
    script->At(5, [](ScriptedInput& in) { in.TouchCancel(1); });
    // Each row is one frame. The move from (10, 10) to (14, 7) gives a delta of (4, -3) for that
    // frame alone. In frame 4 the ended finger 0 comes after finger 1, which is still down, and in
    // frame 6 nothing is left.
    const std::vector<std::vector<Seen>> expected = {
        {{0, TouchPhase::Began, {10, 10}, {0, 0}}},
        {{0, TouchPhase::Stationary, {10, 10}, {0, 0}}, {1, TouchPhase::Began, {200, 80}, {0, 0}}},
        {{0, TouchPhase::Moved, {14, 7}, {4, -3}}, {1, TouchPhase::Stationary, {200, 80}, {0, 0}}},
        {{1, TouchPhase::Stationary, {200, 80}, {0, 0}}, {0, TouchPhase::Ended, {14, 7}, {0, 0}}},
        {{1, TouchPhase::Canceled, {200, 80}, {0, 0}}},
        {},
    };
    for (std::size_t frame = 0; frame < expected.size(); ++frame) {
        Frame();
        EXPECT_EQ(Touches(), expected[frame]) << "frame " << frame + 1;
    }
}

TEST_F(InputTest, QuickTapBetweenFramesStillEnds) {
    script->At(1, [](ScriptedInput& in) { in.TouchDown(3, {5, 5}); });
    script->At(2, [](ScriptedInput& in) {
        in.TouchUp(3);
        in.TouchDown(4, {6, 6});
    });
    Frame(2);
    // Finger 3 ends in the same frame that finger 4 begins; it keeps its last position and is
    // listed after the new touch.
    EXPECT_EQ(Touches(), (std::vector<Seen>{{4, TouchPhase::Began, {6, 6}, {0, 0}},
                                            {3, TouchPhase::Ended, {5, 5}, {0, 0}}}));
}

TEST_F(InputTest, TouchOutOfRangeIsADefaultAndAWarning) {
    Debug::ClearCapture();
    Frame();
    // No finger is down, so index 2 is past the end of an empty list.
    const Touch t = Input::GetTouch(2);
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_TRUE(Debug::Captured("GetTouch(2)"));
}

}  // namespace
}  // namespace rd::test
