// Tests of the named axes (keyboard ramp, raw readings, gamepad) and the accelerometer.
#include <gtest/gtest.h>

#include <cmath>

#include "InputTestFixture.hpp"
#include "platform/input/AxisRamp.hpp"
#include "platform/input/TiltEmulator.hpp"

namespace rd::test {
namespace {

// Checks the input layer at two levels: AxisRamp and ApplyDeadZone as plain calculations, then the
// Input queries through a fixture whose script plays keys, a gamepad and an accelerometer.
// Scripted changes reach Input in the next Frame, so each test changes the script, runs frames and
// then reads the axes. Key-driven axes move by this step of 0.05 per frame and need 20 frames for
// the full range, while raw readings and sticks answer at once. Without a real accelerometer
// reading, the same steering input tilts an emulated phone.
constexpr float kStep = 3.0f / 60.0f;  // ramp per 60 Hz frame

TEST(AxisRamp, RampsSettlesAndSnapsOnReversal) {
    const AxisRamp ramp;
    // A step never passes its target: 0.98 toward 1 gives 1, not 1.03. A target of opposite sign
    // restarts from zero, so 0.6 toward -1 gives -0.05, not 0.55. Going back to 0 is no reversal:
    // 0.5 becomes 0.45.
    struct Case {
        float value, target, expected;
    } cases[] = {
        {0, 1, kStep},           {0.98f, 1, 1},     {1, 1, 1},
        {0.5f, 0, 0.5f - kStep}, {0.02f, 0, 0},     {-0.5f, 0, -0.5f + kStep},
        {0.6f, -1, -kStep},      {-0.6f, 1, kStep}, {-0.2f, -1, -0.2f - kStep},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(ramp.Step(c.value, c.target, 1.0f / 60.0f), c.expected, 1e-6f)
            << c.value << " toward " << c.target;
    }
}

TEST(AxisRamp, DeadZoneKeepsTheFullRange) {
    struct Case {
        float reading, expected;
    } cases[] = {{0.1f, 0}, {0.19f, 0}, {-0.18f, 0}, {1, 1}, {-1, -1}, {0.595f, 0.5f}};
    for (const Case& c : cases)
        EXPECT_NEAR(ApplyDeadZone(c.reading, 0.19f), c.expected, 1e-5f) << c.reading;
}

TEST_F(InputTest, KeyboardAxisRampsToFullAndBack) {
    Frame(2);
    script->Press(KeyCode::RightArrow);
    // The axis is full at frame 20; the two further frames check that it stays at 1.
    for (int n = 1; n <= 22; ++n) {
        Frame();
        EXPECT_NEAR(Input::GetAxis("Horizontal"), std::min(1.0f, n * kStep), 1e-5f) << n;
        EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 1);
    }
    script->Release(KeyCode::RightArrow);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_NEAR(Input::GetAxis("Horizontal"), 1 - kStep, 1e-5f);
    // From 0.95 the axis needs 19 more frames to reach 0; the rest check that it does not go
    // below.
    Frame(25);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, ReversingSnapsThroughZero) {
    Frame();
    script->Press(KeyCode::D);
    Frame(10);
    // Ten frames bring the axis to about 0.5, so without the snap the next reading would be 0.45.
    ASSERT_GT(Input::GetAxis("Horizontal"), 0.4f);
    script->Release(KeyCode::D);
    script->Press(KeyCode::A);
    Frame();
    EXPECT_NEAR(Input::GetAxis("Horizontal"), -kStep, 1e-5f);
}

TEST_F(InputTest, EachKeyDrivesItsAxis) {
    struct Case {
        KeyCode key;
        const char* axis;
        float sign;
    } cases[] = {
        {KeyCode::RightArrow, "Horizontal", 1}, {KeyCode::D, "Horizontal", 1},
        {KeyCode::LeftArrow, "Horizontal", -1}, {KeyCode::A, "Horizontal", -1},
        {KeyCode::UpArrow, "Vertical", 1},      {KeyCode::W, "Vertical", 1},
        {KeyCode::DownArrow, "Vertical", -1},   {KeyCode::S, "Vertical", -1},
    };
    Frame();
    for (const Case& c : cases) {
        script->Press(c.key);
        Frame(2);
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(c.axis), c.sign) << KeyIndex(c.key);
        // Two frames of ramp give 0.1 in the key's direction.
        EXPECT_NEAR(Input::GetAxis(c.axis), c.sign * 2 * kStep, 1e-5f) << KeyIndex(c.key);
        // string_view compares the text; comparing the char pointers would not do so reliably.
        const char* other = std::string_view(c.axis) == "Vertical" ? "Horizontal" : "Vertical";
        EXPECT_FLOAT_EQ(Input::GetAxisRaw(other), 0) << KeyIndex(c.key);
        script->Release(c.key);
        // Thirty frames bring the ramp back to 0, so the next key on the same axis starts afresh.
        Frame(30);
    }
}

TEST_F(InputTest, OpposingKeysCancel) {
    script->Press(KeyCode::LeftArrow);
    script->Press(KeyCode::D);
    Frame(5);
    EXPECT_FLOAT_EQ(Input::GetAxisRaw("Horizontal"), 0);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0);
}

TEST_F(InputTest, StickAndTriggersDriveTheAxesWithoutRamp) {
    GamepadState pad;
    pad.connected = true;
    pad.leftStick = {-1, 0.1f};  // y inside the dead zone
    pad.rightTrigger = 0.595f;
    script->SetGamepad(pad);
    script->Press(KeyCode::DownArrow);
    Frame(2);
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), -1) << "a stick is not ramped";
    // The trigger pushes Vertical to 0.5 and the key to -1. The reading further from zero wins;
    // they are not added, which would give -0.5.
    EXPECT_NEAR(Input::GetAxisRaw("Vertical"), -1, 1e-6f) << "the held key is further than 0.5";
    script->Release(KeyCode::DownArrow);
    // Lets the released key's ramp run out, so that the trigger's 0.5 is what remains.
    Frame(30);
    EXPECT_NEAR(Input::GetAxis("Vertical"), 0.5f, 1e-5f) << "right trigger accelerates";
    // The stick and trigger values stay in the pad, so the connected flag alone has to silence
    // them.
    pad.connected = false;
    script->SetGamepad(pad);
    Frame();
    EXPECT_FLOAT_EQ(Input::GetAxis("Horizontal"), 0) << "a disconnected pad reads nothing";
}

TEST_F(InputTest, RealAccelerometerPassesThrough) {
    script->SetAcceleration({0.3f, -0.4f, -0.87f});
    script->Press(KeyCode::LeftArrow);  // must not disturb a real reading
    Frame(3);
    EXPECT_FALSE(Input::accelerationEmulated());
    EXPECT_EQ(Input::acceleration(), (Vector3{0.3f, -0.4f, -0.87f}));
}

TEST_F(InputTest, SteeringKeysTiltTheVirtualPhoneSmoothly) {
    Frame(2);
    EXPECT_TRUE(Input::accelerationEmulated());
    EXPECT_EQ(Input::acceleration(), (Vector3{0, 0, -1})) << "level at rest";
    script->Press(KeyCode::RightArrow);
    // Rounded, not truncated, because the float product may fall just below a whole number and
    // lose a frame.
    const int rampFrames = static_cast<int>(std::lround(TiltEmulator::kRampSeconds * 60));
    float last = 0;
    for (int n = 1; n <= rampFrames + 5; ++n) {
        Frame();
        const Vector3 a = Input::acceleration();
        EXPECT_GE(a.x, last) << "frame " << n;
        // A linear ramp spreads the full tilt evenly over its frames, so no single frame may add
        // more than that share.
        EXPECT_LE(a.x - last, TiltEmulator::kFullTilt / rampFrames + 1e-5f) << "no jumps";
        // Tilting turns the gravity vector without changing its length: as x grows, the other
        // components must shrink.
        EXPECT_NEAR(a.magnitude(), 1, 1e-5f) << "one gravity";
        last = a.x;
    }
    // At full tilt the game's tilt steering (x × 5) matches a steering button (1).
    EXPECT_NEAR(Input::acceleration().x * 5, 1, 1e-5f);
    script->Release(KeyCode::RightArrow);
    script->Press(KeyCode::A);
    // Going from full right to full left covers twice the range, hence twice the ramp, plus two
    // frames of slack.
    Frame(2 * rampFrames + 2);
    EXPECT_NEAR(Input::acceleration().x * 5, -1, 1e-5f);
    script->Release(KeyCode::A);
    Frame(rampFrames + 2);
    EXPECT_NEAR(Input::acceleration().x, 0, 1e-6f);
}

TEST_F(InputTest, HalfPushedStickTiltsHalfWay) {
    GamepadState pad;
    pad.connected = true;
    pad.leftStick = {0.595f, 0};  // 0.5 after the dead zone
    script->SetGamepad(pad);
    // Sixty frames let the tilt settle, so the check sees the end value and not a point on the
    // way.
    Frame(60);
    EXPECT_NEAR(Input::acceleration().x, TiltEmulator::kFullTilt / 2, 1e-5f);
}

}  // namespace
}  // namespace rd::test
