// VectorTest: arithmetic, lengths, interpolation and the axis conventions of Vector2/Vector3.
#include <gtest/gtest.h>

#include "MathTestHelpers.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

namespace rd {
namespace {

using test::Near;

// The inputs are small integers and halves, which floats hold exactly, so plain == is enough for
// the results here.
TEST(Vector2Test, ArithmeticIsComponentWise) {
    Vector2 a{1, 2};
    Vector2 b{3, -4};
    EXPECT_EQ(a + b, (Vector2{4, -2}));
    EXPECT_EQ(a - b, (Vector2{-2, 6}));
    EXPECT_EQ(-a, (Vector2{-1, -2}));
    EXPECT_EQ(a * 3.0f, (Vector2{3, 6}));
    EXPECT_EQ(3.0f * a, (Vector2{3, 6}));
    EXPECT_EQ(b / 2.0f, (Vector2{1.5f, -2}));

    // The compound operators run as one chain, so each result feeds the next: adding b and then
    // taking a away must leave exactly b, which is then doubled to (6, -8) and quartered to (1.5,
    // -2).
    Vector2 c = a;
    c += b;
    EXPECT_EQ(c, (Vector2{4, -2}));
    c -= a;
    EXPECT_EQ(c, b);
    c *= 2.0f;
    EXPECT_EQ(c, (Vector2{6, -8}));
    c /= 4.0f;
    EXPECT_EQ(c, (Vector2{1.5f, -2}));
}

TEST(Vector2Test, EqualityIsExact) {
    EXPECT_TRUE((Vector2{1, 2} == Vector2{1, 2}));
    // The literal 2.0000002f rounds to the next float above 2, so this pair differs by the
    // smallest possible step. An == with a tolerance would fail here.
    EXPECT_TRUE((Vector2{1, 2} != Vector2{1, 2.0000002f}));
    EXPECT_FALSE((Vector2{1, 2} != Vector2{1, 2}));
}

TEST(Vector2Test, LengthsDotAndDistance) {
    Vector2 v{3, 4};
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 25.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 5.0f);
    Vector2 n = v.normalized();
    EXPECT_FLOAT_EQ(n.x, 0.6f);
    EXPECT_FLOAT_EQ(n.y, 0.8f);
    // A zero vector has no direction, so normalizing it must give zero and not the NaN that 0 / 0
    // would produce.
    EXPECT_EQ(Vector2::zero().normalized(), Vector2::zero());
    // This length is not zero, yet it is short enough to be treated as zero. The cut-off for
    // normalizing must therefore lie above 1e-7.
    EXPECT_EQ((Vector2{1e-7f, 0}).normalized(), Vector2::zero());
    EXPECT_FLOAT_EQ(Vector2::Dot({1, 2}, {3, -4}), -5.0f);
    EXPECT_FLOAT_EQ(Vector2::Distance({1, 1}, {4, 5}), 5.0f);
    EXPECT_EQ(Vector2::Dot(Vector2::up(), Vector2::right()), 0.0f);
}

TEST(Vector2Test, LerpClampsTButLerpUnclampedExtrapolates) {
    Vector2 a{0, 10};
    Vector2 b{10, 20};
    EXPECT_EQ(Vector2::Lerp(a, b, 0.5f), (Vector2{5, 15}));
    // The factor 2 is clamped to 1 and the -1 below to 0, so the end points come back exactly.
    EXPECT_EQ(Vector2::Lerp(a, b, 2.0f), b);
    EXPECT_EQ(Vector2::Lerp(a, b, -1.0f), a);
    // Without the clamp the line runs on: 0 + 10 * 2 = 20 and 10 + 10 * 2 = 30.
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, 2.0f), (Vector2{20, 30}));
    EXPECT_EQ(Vector2::LerpUnclamped(a, b, -1.0f), (Vector2{-10, 0}));
}

TEST(Vector3Test, ArithmeticIsComponentWise) {
    Vector3 a{1, 2, 3};
    Vector3 b{4, -5, 6};
    EXPECT_EQ(a + b, (Vector3{5, -3, 9}));
    EXPECT_EQ(a - b, (Vector3{-3, 7, -3}));
    EXPECT_EQ(-a, (Vector3{-1, -2, -3}));
    EXPECT_EQ(a * 2.0f, (Vector3{2, 4, 6}));
    EXPECT_EQ(2.0f * a, (Vector3{2, 4, 6}));
    EXPECT_EQ(b / 2.0f, (Vector3{2, -2.5f, 3}));
    EXPECT_EQ(Vector3::Scale(a, b), (Vector3{4, -10, 18}));

    Vector3 c = a;
    c += b;
    // a + b is (5, -3, 9), and taking one from each component leaves (4, -4, 8).
    c -= Vector3::one();
    EXPECT_EQ(c, (Vector3{4, -4, 8}));
    c *= 0.5f;
    EXPECT_EQ(c, (Vector3{2, -2, 4}));
    c /= 2.0f;
    EXPECT_EQ(c, (Vector3{1, -1, 2}));
    EXPECT_NE(c, (Vector3{1, -1, 2.0000002f}));
}

TEST(Vector3Test, IndexReadsAndWritesTheComponents) {
    Vector3 v{7, 8, 9};
    EXPECT_EQ(v[0], 7.0f);
    EXPECT_EQ(v[1], 8.0f);
    EXPECT_EQ(v[2], 9.0f);
    // Writing through the index only works if the non-const operator returns a reference into the
    // vector; the const reference below needs its own read-only form.
    v[1] = -1;
    v[2] += 1;
    EXPECT_EQ(v, (Vector3{7, -1, 10}));
    const Vector3& cv = v;
    EXPECT_EQ(cv[2], 10.0f);
}

TEST(Vector3Test, DirectionsAreLeftHandedYUpZForward) {
    EXPECT_EQ(Vector3::down(), -Vector3::up());
    EXPECT_EQ(Vector3::left(), -Vector3::right());
    EXPECT_EQ(Vector3::back(), -Vector3::forward());
    EXPECT_EQ(Vector3::up(), (Vector3{0, 1, 0}));
    EXPECT_EQ(Vector3::right(), (Vector3{1, 0, 0}));
    EXPECT_EQ(Vector3::forward(), (Vector3{0, 0, 1}));
    // The plain cross-product formula: right x up = forward, so each pair cycles on.
    EXPECT_EQ(Vector3::Cross(Vector3::right(), Vector3::up()), Vector3::forward());
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::forward()), Vector3::right());
    EXPECT_EQ(Vector3::Cross(Vector3::forward(), Vector3::right()), Vector3::up());
    // Swapping the operands flips the sign, so up x right points back where right x up points
    // forward.
    EXPECT_EQ(Vector3::Cross(Vector3::up(), Vector3::right()), Vector3::back());
}

TEST(Vector3Test, CrossOfGeneralVectors) {
    Vector3 a{1, 2, 3};
    Vector3 b{4, 5, 6};
    // Worked out: x = 2*6 - 3*5 = -3, y = 3*4 - 1*6 = 6, z = 1*5 - 2*4 = -3.
    EXPECT_EQ(Vector3::Cross(a, b), (Vector3{-3, 6, -3}));
    EXPECT_EQ(Vector3::Cross(b, a), (Vector3{3, -6, 3}));
    // Parallel vectors span no area. With small integers the products cancel exactly, so no
    // tolerance is needed.
    EXPECT_EQ(Vector3::Cross(a, a * 2.0f), Vector3::zero());
    EXPECT_FLOAT_EQ(Vector3::Dot(a, b), 32.0f);
}

TEST(Vector3Test, LengthsAndNormalized) {
    // 4 + 9 + 36 = 49, which makes the length a whole 7.
    Vector3 v{2, 3, 6};
    EXPECT_FLOAT_EQ(v.sqrMagnitude(), 49.0f);
    EXPECT_FLOAT_EQ(v.magnitude(), 7.0f);
    // Sevenths have no exact binary form, hence the tolerance.
    EXPECT_TRUE(Near(v.normalized(), {2.0f / 7, 3.0f / 7, 6.0f / 7}, 1e-6f));
    EXPECT_FLOAT_EQ(v.normalized().magnitude(), 1.0f);
    EXPECT_EQ(Vector3::zero().normalized(), Vector3::zero());
    EXPECT_EQ((Vector3{0, 1e-7f, 0}).normalized(), Vector3::zero());
    // The difference is (2, 3, 6), the same length-7 vector as above.
    EXPECT_FLOAT_EQ(Vector3::Distance({1, 2, 3}, {3, 5, 9}), 7.0f);
}

TEST(Vector3Test, LerpClampsTButLerpUnclampedExtrapolates) {
    Vector3 a{0, 0, 0};
    Vector3 b{2, 4, 8};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.25f), (Vector3{0.5f, 1, 2}));
    EXPECT_EQ(Vector3::Lerp(a, b, 3.0f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -2.0f), a);
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), (Vector3{3, 6, 12}));
}

TEST(Vector3Test, AngleIsUnsignedDegrees) {
    struct Case {
        Vector3 from, to;
        float expected;
    };
    // Right and left both give 90 because the angle carries no sign. The (5, 5, 0) and (2, 4, 6)
    // rows show that length does not matter, and a zero vector must give 0 rather than NaN.
    for (const Case& c :
         {Case{Vector3::forward(), Vector3::right(), 90},
          Case{Vector3::forward(), Vector3::left(), 90},
          Case{Vector3::forward(), Vector3::back(), 180}, Case{{1, 0, 0}, {5, 5, 0}, 45},
          Case{{1, 2, 3}, {2, 4, 6}, 0}, Case{Vector3::zero(), Vector3::up(), 0}}) {
        EXPECT_NEAR(Vector3::Angle(c.from, c.to), c.expected, 1e-4f);
    }
    // Small angles must not collapse to zero the way acos(dot) does in floats.
    EXPECT_NEAR(Vector3::Angle({1, 0, 0}, {1, 1e-4f, 0}), 1e-4f * Mathf::Rad2Deg, 1e-6f);
}

TEST(Vector3Test, MoveTowardsStopsAtTheTarget) {
    Vector3 target{10, 0, 0};
    // A step of 3 covers part of the distance 10. A step of 30 would overshoot, so the next line
    // expects the target itself.
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 3), (Vector3{3, 0, 0}));
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero(), target, 30), target);
    // The distance is 5, so a step of 2.5 lands halfway.
    EXPECT_TRUE(Near(Vector3::MoveTowards({0, 0, 0}, {3, 0, 4}, 2.5f), {1.5f, 0, 2}));
    // Start and target coincide here, so dividing by the distance would be 0 / 0; the target must
    // come back instead.
    EXPECT_EQ(Vector3::MoveTowards(target, target, 0), target);
}

TEST(Vector3Test, ClampMagnitudeOnlyShortensLongVectors) {
    EXPECT_TRUE(Near(Vector3::ClampMagnitude({3, 4, 0}, 2.5f), {1.5f, 2, 0}));
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 10), (Vector3{3, 4, 0}));
    // A limit equal to the length 5 must leave the vector untouched, without a rescale that could
    // round it.
    EXPECT_EQ(Vector3::ClampMagnitude({3, 4, 0}, 5), (Vector3{3, 4, 0}));
}

TEST(Vector3Test, ProjectOntoAnyLengthNormal) {
    Vector3 v{3, 4, 5};
    EXPECT_TRUE(Near(Vector3::Project(v, {0, 2, 0}), {0, 4, 0}));
    // The dot product is 7 and the normal's squared length 2, so the result is 7 / 2 = 3.5 times
    // (1, 1, 0). Dividing by the squared length is what lets the normal have any length.
    EXPECT_TRUE(Near(Vector3::Project(v, {1, 1, 0}), {3.5f, 3.5f, 0}));
    EXPECT_EQ(Vector3::Project(v, Vector3::zero()), Vector3::zero());
    // What is left after taking away the part along the normal: (3, 4, 5) - (0, 4, 0).
    EXPECT_TRUE(Near(Vector3::ProjectOnPlane(v, Vector3::up()), {3, 0, 5}));
}

}  // namespace
}  // namespace rd
