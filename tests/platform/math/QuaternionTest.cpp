// QuaternionTest: Euler order, vector rotation, eulerAngles, interpolation and LookRotation
// checked against values worked out by hand for our y-up, z-forward axes.
#include <gtest/gtest.h>

#include "MathTestHelpers.hpp"
#include "platform/math/Quaternion.hpp"

namespace rd {
namespace {

using test::Near;
using test::SameAngles;

Quaternion Negated(Quaternion q) {
    return {-q.x, -q.y, -q.z, -q.w};
}

TEST(QuaternionTest, IdentityLeavesVectorsAlone) {
    Vector3 v{1, -2, 3};
    EXPECT_EQ(Quaternion::identity() * v, v);
    EXPECT_EQ(Quaternion{} * v, v);
    EXPECT_EQ(Quaternion::Euler(0, 0, 0), Quaternion::identity());
}

TEST(QuaternionTest, SingleAxisEulerTurnsTheBasisVectors) {
    struct Case {
        Vector3 euler, input, expected;
    };
    const Case cases[] = {
        // Yaw: positive turns forward to the right.
        {{0, 90, 0}, Vector3::forward(), Vector3::right()},
        {{0, 90, 0}, Vector3::right(), Vector3::back()},
        {{0, -90, 0}, Vector3::forward(), Vector3::left()},
        {{0, 180, 0}, Vector3::forward(), Vector3::back()},
        // Pitch: positive tips the nose down.
        {{90, 0, 0}, Vector3::forward(), Vector3::down()},
        {{90, 0, 0}, Vector3::up(), Vector3::forward()},
        {{-90, 0, 0}, Vector3::forward(), Vector3::up()},
        // Roll: positive swings right up to up, and up over to the left.
        {{0, 0, 90}, Vector3::right(), Vector3::up()},
        {{0, 0, 90}, Vector3::up(), Vector3::left()},
        {{0, 0, 90}, Vector3::forward(), Vector3::forward()},
        {{0, 30, 0}, Vector3::forward(), {0.5f, 0, 0.8660254f}},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Near(Quaternion::Euler(c.euler) * c.input, c.expected))
            << testing::PrintToString(c.euler);
    }
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    // Pitch 90 takes forward to down, yaw then leaves down alone. Yaw first would have
    // given right (which pitch does not move).
    EXPECT_TRUE(Near(Quaternion::Euler(90, 90, 0) * Vector3::forward(), Vector3::down()));
    // Roll 90 takes up to left, yaw 90 takes left to forward. Yaw first would give left.
    EXPECT_TRUE(Near(Quaternion::Euler(0, 90, 90) * Vector3::up(), Vector3::forward()));
    // Roll 90 takes right to up, pitch 90 takes up to forward. Pitch first would give up.
    EXPECT_TRUE(Near(Quaternion::Euler(90, 0, 90) * Vector3::right(), Vector3::forward()));

    Quaternion qx = Quaternion::Euler(25, 0, 0);
    Quaternion qy = Quaternion::Euler(0, 140, 0);
    Quaternion qz = Quaternion::Euler(0, 0, -70);
    EXPECT_EQ(Quaternion::Euler(25, 140, -70), qy * qx * qz);
    EXPECT_NE(Quaternion::Euler(25, 140, -70), qz * qx * qy);
}

TEST(QuaternionTest, ProductRotatesByTheRightFactorFirst) {
    Quaternion a = Quaternion::Euler(10, 50, -30);
    Quaternion b = Quaternion::Euler(-40, 15, 80);
    Vector3 v{0.3f, -1.2f, 2.0f};
    EXPECT_TRUE(Near((a * b) * v, a * (b * v)));
    EXPECT_FLOAT_EQ((a * v).magnitude(), v.magnitude());
    // Two quarter turns right make a half turn.
    Quaternion quarter = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(quarter * quarter, Quaternion::Euler(0, 180, 0));
}

TEST(QuaternionTest, AngleAxisMatchesEulerAndNormalisesTheAxis) {
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::up()), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(90, {0, 5, 0}), Quaternion::Euler(0, 90, 0));
    EXPECT_EQ(Quaternion::AngleAxis(-45, Vector3::right()), Quaternion::Euler(-45, 0, 0));
    EXPECT_EQ(Quaternion::AngleAxis(30, Vector3::forward()), Quaternion::Euler(0, 0, 30));
    // A third of a turn about the diagonal cycles the axes: right -> up -> forward.
    Quaternion third = Quaternion::AngleAxis(120, {1, 1, 1});
    EXPECT_TRUE(Near(third * Vector3::right(), Vector3::up()));
    EXPECT_TRUE(Near(third * Vector3::up(), Vector3::forward()));
    EXPECT_EQ(Quaternion::AngleAxis(90, Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, InverseUndoesTheRotation) {
    Quaternion q = Quaternion::Euler(33, -120, 71);
    Vector3 v{4, 5, -6};
    EXPECT_TRUE(Near(Quaternion::Inverse(q) * (q * v), v, 1e-4f));
    EXPECT_EQ(Quaternion::Inverse(q) * q, Quaternion::identity());
    EXPECT_EQ(Quaternion::Inverse(Quaternion::Euler(0, 90, 0)), Quaternion::Euler(0, -90, 0));
    // A scaled quaternion still inverts to a true inverse, not just the conjugate.
    Quaternion scaled{2 * q.x, 2 * q.y, 2 * q.z, 2 * q.w};
    Quaternion product = scaled * Quaternion::Inverse(scaled);
    EXPECT_NEAR(product.w, 1.0f, 1e-6f);
    EXPECT_NEAR(Quaternion::Dot(product, product), 1.0f, 1e-5f);
}

TEST(QuaternionTest, EulerAnglesRoundTripIntoZeroTo360) {
    struct Case {
        Vector3 in, expected;
    };
    const Case cases[] = {
        {{0, 0, 0}, {0, 0, 0}},
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, 0, 0}, {330, 0, 0}},
        {{0, -90, 0}, {0, 270, 0}},
        {{0, 0, -45}, {0, 0, 315}},
        {{10, 200, -45}, {10, 200, 315}},
        {{80, 10, 20}, {80, 10, 20}},
        {{-80, 350, 5}, {280, 350, 5}},
        {{45, 180, 90}, {45, 180, 90}},
        {{0, 720 + 15, 0}, {0, 15, 0}},
        // Pitch past vertical comes back the other way round: turned and rolled by 180.
        {{100, 0, 0}, {80, 180, 180}},
        // Straight down, roll and yaw turn about the same axis and y takes y - z.
        {{90, 30, 20}, {90, 10, 0}},
        // Straight up, it takes y + z.
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        Quaternion q = Quaternion::Euler(c.in);
        Vector3 e = q.eulerAngles();
        EXPECT_TRUE(SameAngles(e, c.expected)) << "from " << testing::PrintToString(c.in);
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(e[i], 0.0f);
            EXPECT_LT(e[i], 360.0f);
        }
        EXPECT_EQ(Quaternion::Euler(e), q) << "from " << testing::PrintToString(c.in);
    }
}

TEST(QuaternionTest, EulerAnglesRebuildTheSameRotationAcrossTheRange) {
    // Includes pitches a hair off vertical, where y and z are nearly the same axis.
    for (float x : {-90.0f, -89.99f, -60.0f, -5.0f, 0.0f, 33.0f, 75.0f, 89.99f, 90.0f}) {
        for (float y = -180; y < 360; y += 45) {
            for (float z = -170; z < 360; z += 55) {
                Quaternion q = Quaternion::Euler(x, y, z);
                EXPECT_EQ(Quaternion::Euler(q.eulerAngles()), q) << x << ", " << y << ", " << z;
            }
        }
    }
}

TEST(QuaternionTest, EulerAnglesSurviveAScaledQuaternion) {
    Quaternion q = Quaternion::Euler(20, 40, 60);
    Quaternion scaled{3 * q.x, 3 * q.y, 3 * q.z, 3 * q.w};
    EXPECT_TRUE(SameAngles(scaled.eulerAngles(), {20, 40, 60}));
    EXPECT_TRUE(SameAngles(Negated(q).eulerAngles(), {20, 40, 60}));
}

TEST(QuaternionTest, SlerpFollowsTheArcAndClampsT) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.5f), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 0.25f), Quaternion::Euler(0, 22.5f, 0));
    EXPECT_EQ(Quaternion::Slerp(a, b, 2.0f), b);
    EXPECT_EQ(Quaternion::Slerp(a, b, -1.0f), a);
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, 2.0f), Quaternion::Euler(0, 180, 0));
    EXPECT_EQ(Quaternion::SlerpUnclamped(a, b, -1.0f), Quaternion::Euler(0, -90, 0));
    EXPECT_TRUE(
        Near(Quaternion::Slerp(a, b, 0.5f) * Vector3::forward(), {0.70710678f, 0, 0.70710678f}));
}

TEST(QuaternionTest, SlerpTakesTheShorterWay) {
    // -b is the same rotation as b; the blend must not swing the long way round.
    Quaternion b = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::Slerp(Quaternion::identity(), Negated(b), 0.5f),
              Quaternion::Euler(0, 45, 0));
    // From 10 to 350 degrees the short way passes through 0, not 180.
    Quaternion mid =
        Quaternion::Slerp(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 0.5f);
    EXPECT_EQ(mid, Quaternion::identity());
    EXPECT_TRUE(Near(mid * Vector3::forward(), Vector3::forward()));
}

TEST(QuaternionTest, SlerpOfNearlyEqualRotationsStaysFiniteAndUnit) {
    Quaternion a = Quaternion::Euler(0, 40, 0);
    Quaternion b = Quaternion::Euler(0, 40.01f, 0);
    Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    EXPECT_EQ(mid, Quaternion::Euler(0, 40.005f, 0));
    EXPECT_EQ(Quaternion::Slerp(a, a, 0.3f), a);
}

TEST(QuaternionTest, LerpIsNormalisedAndClamped) {
    Quaternion a = Quaternion::identity();
    Quaternion b = Quaternion::Euler(0, 90, 0);
    Quaternion mid = Quaternion::Lerp(a, b, 0.5f);
    EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-6f);
    // Halfway, the normalised chord and the arc meet.
    EXPECT_EQ(mid, Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::Lerp(a, b, 5.0f), b);
    EXPECT_EQ(Quaternion::Lerp(a, b, -5.0f), a);
    EXPECT_EQ(Quaternion::Lerp(a, Negated(b), 0.5f), Quaternion::Euler(0, 45, 0));
}

TEST(QuaternionTest, AngleBetweenRotations) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), Quaternion::Euler(0, 90, 0)), 90, 1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0)), 20,
                1e-3f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::Euler(0, 0, 0), Quaternion::Euler(180, 0, 0)), 180,
                1e-3f);
    Quaternion q = Quaternion::Euler(12, 34, 56);
    EXPECT_EQ(Quaternion::Angle(q, Negated(q)), 0.0f);
}

TEST(QuaternionTest, EqualityMeansTheSameRotation) {
    Quaternion q = Quaternion::Euler(20, 30, 40);
    EXPECT_TRUE(q == Negated(q));
    EXPECT_TRUE(Quaternion::Euler(0, 0.05f, 0) == Quaternion::identity());
    EXPECT_TRUE(Quaternion::Euler(0, 1, 0) != Quaternion::identity());
    EXPECT_FALSE(Quaternion::Euler(0, 1, 0) == Quaternion::identity());
}

TEST(QuaternionTest, NormalizedHasUnitLengthAndZeroBecomesIdentity) {
    Quaternion n = Quaternion{1, 1, 1, 1}.normalized();
    EXPECT_FLOAT_EQ(n.x, 0.5f);
    EXPECT_FLOAT_EQ(n.w, 0.5f);
    Quaternion zero{0, 0, 0, 0};
    Quaternion fixed = zero.normalized();
    EXPECT_EQ(fixed.w, 1.0f);
    EXPECT_EQ(fixed.x, 0.0f);
}

TEST(QuaternionTest, LookRotationFacesTheBasisDirections) {
    struct Case {
        Vector3 forward, up, euler;
    };
    const Case cases[] = {
        {Vector3::forward(), Vector3::up(), {0, 0, 0}},
        {Vector3::right(), Vector3::up(), {0, 90, 0}},
        {Vector3::back(), Vector3::up(), {0, 180, 0}},
        {Vector3::left(), Vector3::up(), {0, -90, 0}},
        {{0, 0, 7}, {0, 3, 0}, {0, 0, 0}},
        // Rolled so that our up points to the world's right.
        {Vector3::forward(), Vector3::right(), {0, 0, -90}},
        // Up given parallel to forward: looking straight down or up is a plain pitch.
        {Vector3::down(), Vector3::up(), {90, 0, 0}},
        {Vector3::up(), Vector3::up(), {-90, 0, 0}},
        {Vector3::forward(), Vector3::forward(), {0, 0, 0}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Quaternion::LookRotation(c.forward, c.up), Quaternion::Euler(c.euler))
            << testing::PrintToString(c.forward) << " up " << testing::PrintToString(c.up);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero()), Quaternion::identity());
}

TEST(QuaternionTest, LookRotationPointsForwardAndKeepsUpOnTheUpSide) {
    Vector3 forward{1, 1, -2};
    Vector3 up{0.2f, 1, 0.1f};
    Quaternion q = Quaternion::LookRotation(forward, up);
    EXPECT_TRUE(Near(q * Vector3::forward(), forward.normalized()));
    Vector3 newUp = q * Vector3::up();
    EXPECT_NEAR(Vector3::Dot(newUp, forward), 0.0f, 1e-5f);
    EXPECT_GT(Vector3::Dot(newUp, up), 0.0f);
    // The new up lies in the plane spanned by forward and the requested up.
    EXPECT_NEAR(Vector3::Dot(newUp, Vector3::Cross(forward, up)), 0.0f, 1e-5f);
}

TEST(QuaternionTest, RotateTowardsStepsByAtMostTheLimit) {
    Quaternion from = Quaternion::identity();
    Quaternion to = Quaternion::Euler(0, 90, 0);
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 30), Quaternion::Euler(0, 30, 0));
    EXPECT_EQ(Quaternion::RotateTowards(from, to, 200), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5), to);
    Quaternion step =
        Quaternion::RotateTowards(Quaternion::Euler(0, 10, 0), Quaternion::Euler(0, 350, 0), 5);
    EXPECT_EQ(step, Quaternion::Euler(0, 5, 0));
}

}  // namespace
}  // namespace rd
