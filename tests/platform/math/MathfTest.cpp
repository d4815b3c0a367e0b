// MathfTest: clamping, interpolation, angle wrapping, rounding and tolerant float compare.
#include <gtest/gtest.h>

#include "platform/math/Mathf.hpp"

namespace rd {
namespace {

// Pins down the scalar maths functions with small values that can be worked out by hand. The tests
// share no state, so each can be read and run alone. Exact comparison is used where the result
// should be a precise value, such as a clamped end, and EXPECT_FLOAT_EQ or EXPECT_NEAR where
// rounding may differ in the last bits.
TEST(MathfTest, ClampKeepsValuesInsideTheRange) {
    struct Case {
        float v, lo, hi, expected;
    };
    // Besides a value inside, one below and one above, the cases include both ends, which must
    // come back unchanged.
    for (const Case& c : {Case{5, 0, 10, 5}, Case{-1, 0, 10, 0}, Case{11, 0, 10, 10},
                          Case{0, 0, 10, 0}, Case{10, 0, 10, 10}}) {
        EXPECT_EQ(Mathf::Clamp(c.v, c.lo, c.hi), c.expected) << c.v;
    }
    EXPECT_EQ(Mathf::Clamp(-3, -2, 2), -2);
    EXPECT_EQ(Mathf::Clamp(3, -2, 2), 2);
    EXPECT_EQ(Mathf::Clamp(1, -2, 2), 1);
    EXPECT_EQ(Mathf::Clamp01(1.5f), 1.0f);
    EXPECT_EQ(Mathf::Clamp01(-0.5f), 0.0f);
    EXPECT_EQ(Mathf::Clamp01(0.25f), 0.25f);
}

TEST(MathfTest, LerpClampsTButLerpUnclampedExtrapolates) {
    // 2 + (12 - 2) * 0.3 = 5.
    EXPECT_FLOAT_EQ(Mathf::Lerp(2, 12, 0.3f), 5.0f);
    EXPECT_EQ(Mathf::Lerp(2, 12, 1.5f), 12.0f);
    EXPECT_EQ(Mathf::Lerp(2, 12, -1.0f), 2.0f);
    // With no clamp on t, 2 + 10 * 1.5 = 17 goes past the end and 2 - 10 = -8 goes before the
    // start.
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 12, 1.5f), 17.0f);
    EXPECT_FLOAT_EQ(Mathf::LerpUnclamped(2, 12, -1.0f), -8.0f);
}

TEST(MathfTest, InverseLerpFindsTheFractionAndClamps) {
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(10, 20, 15), 0.5f);
    // A range that runs downwards works too: (12 - 20) / (10 - 20) = 0.8.
    EXPECT_FLOAT_EQ(Mathf::InverseLerp(20, 10, 12), 0.8f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 25), 1.0f);
    EXPECT_EQ(Mathf::InverseLerp(10, 20, 5), 0.0f);
    // A range of no width would mean dividing by zero, so the answer is fixed at 0.
    EXPECT_EQ(Mathf::InverseLerp(7, 7, 7), 0.0f);
}

TEST(MathfTest, ApproximatelyIsRelativeForBigValuesAndAbsoluteNearZero) {
    struct Case {
        float a, b;
        bool expected;
    };
    // A gap of 0.5 passes at a million while 0.00001 fails at 1, so the tolerance grows with the
    // values. Near zero it is tiny: 1e-38 passes and 1e-30 does not.
    for (const Case& c :
         {Case{1.0f, 1.0f + 1e-7f, true}, Case{1.0f, 1.00001f, false},
          Case{1e6f, 1e6f + 0.5f, true}, Case{1e6f, 1e6f + 2.0f, false}, Case{0.0f, 0.0f, true},
          Case{0.0f, 1e-38f, true}, Case{0.0f, 1e-30f, false}, Case{-1.0f, 1.0f, false}}) {
        EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.expected) << c.a << " vs " << c.b;
        // Swapping the arguments must not change the answer.
        EXPECT_EQ(Mathf::Approximately(c.b, c.a), c.expected) << c.b << " vs " << c.a;
    }
}

TEST(MathfTest, SignTreatsZeroAsPositive) {
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(3.5f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.001f), -1.0f);
    EXPECT_EQ(Mathf::Abs(-2.5f), 2.5f);
    EXPECT_EQ(Mathf::Abs(-4), 4);
    EXPECT_EQ(Mathf::Min(3.0f, -1.0f), -1.0f);
    EXPECT_EQ(Mathf::Max(3, -1), 3);
}

TEST(MathfTest, MoveTowardsStepsWithoutOvershooting) {
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 3), 3.0f);
    // The step is given as a positive size, and the direction comes from the target: 10 towards 0
    // by 3 is 7.
    EXPECT_EQ(Mathf::MoveTowards(10, 0, 3), 7.0f);
    EXPECT_EQ(Mathf::MoveTowards(0, 10, 20), 10.0f);
    // When the step equals the distance left, the result is exactly the target.
    EXPECT_EQ(Mathf::MoveTowards(9, 10, 1), 10.0f);
}

TEST(MathfTest, RepeatWrapsIntoTheLength) {
    EXPECT_FLOAT_EQ(Mathf::Repeat(370, 360), 10.0f);
    // A negative input wraps up into the range, -30 + 360 = 330, where std::fmod would keep the
    // sign and give -30.
    EXPECT_FLOAT_EQ(Mathf::Repeat(-30, 360), 330.0f);
    // A whole number of turns gives 0, not 360, so the length itself is outside the result range.
    EXPECT_FLOAT_EQ(Mathf::Repeat(720, 360), 0.0f);
    EXPECT_FLOAT_EQ(Mathf::Repeat(2.5f, 1), 0.5f);
}

TEST(MathfTest, DeltaAngleTakesTheShortWayRound) {
    struct Case {
        float current, target, expected;
    };
    // From 10 to 350 is 340 the long way, so the answer is 340 - 360 = -20. Exactly half a turn
    // stays at +180, and full turns drop out: 1080 is three of them, which leaves 90.
    for (const Case& c : {Case{10, 350, -20}, Case{350, 10, 20}, Case{0, 180, 180},
                          Case{0, 190, -170}, Case{1080, 90, 90}, Case{-45, 45, 90}}) {
        EXPECT_FLOAT_EQ(Mathf::DeltaAngle(c.current, c.target), c.expected)
            << c.current << " -> " << c.target;
    }
}

TEST(MathfTest, RoundingSendsHalvesToEvenAndFloorsTowardsMinusInfinity) {
    // 2.5 and 3.5 both lie halfway and go to the even neighbours 2 and 4, unlike std::round, which
    // would give 3 and 4.
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(3.5f), 4.0f);
    EXPECT_EQ(Mathf::Round(-2.5f), -2.0f);
    EXPECT_EQ(Mathf::Round(1.6f), 2.0f);
    EXPECT_EQ(Mathf::RoundToInt(1.4f), 1);
    EXPECT_EQ(Mathf::RoundToInt(-1.6f), -2);
    // A plain cast to int would cut -0.5 to 0; the floor has to be -1.
    EXPECT_EQ(Mathf::FloorToInt(-0.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1.9f), 1);
    EXPECT_EQ(Mathf::CeilToInt(-0.5f), 0);
    EXPECT_EQ(Mathf::CeilToInt(1.2f), 2);
}

TEST(MathfTest, AngleConstantsAndTrigonometryAgree) {
    EXPECT_FLOAT_EQ(180.0f * Mathf::Deg2Rad, Mathf::PI);
    EXPECT_FLOAT_EQ(Mathf::PI * Mathf::Rad2Deg, 180.0f);
    // Pi is rounded in float, so these results are compared within a small margin instead of
    // exactly.
    EXPECT_NEAR(Mathf::Sin(90.0f * Mathf::Deg2Rad), 1.0f, 1e-6f);
    EXPECT_NEAR(Mathf::Cos(Mathf::PI), -1.0f, 1e-6f);
    EXPECT_FLOAT_EQ(Mathf::Sqrt(2.25f), 1.5f);
}

}  // namespace
}  // namespace rd
