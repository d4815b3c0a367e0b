// MathTestHelpers: tolerant comparisons and readable printing for the maths tests.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include "platform/math/Math.hpp"

namespace rd {

// Gives the maths tests readable failure messages and comparisons that allow for float error.
// gtest finds PrintTo through the namespace of the argument, so these overloads must stay in rd
// beside the types. Near and SameAngles return an AssertionResult, so EXPECT_TRUE can show both
// values when a check fails.
inline void PrintTo(const Vector2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
inline void PrintTo(const Vector3& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ", " << v.z << ")";
}
inline void PrintTo(const Quaternion& q, std::ostream* os) {
    *os << "(" << q.x << ", " << q.y << ", " << q.z << ", " << q.w << ")";
}

}  // namespace rd

namespace rd::test {

inline testing::AssertionResult Near(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    // The tolerance bounds the length of the difference, not each component. A NaN makes this
    // comparison false and so fails the check.
    if (Vector3::Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure() << "got " << testing::PrintToString(actual) << ", expected "
                                       << testing::PrintToString(expected);
}

// Angles compared round the circle, so 359.9999 matches 0.
inline testing::AssertionResult SameAngles(Vector3 actual, Vector3 expected,
                                           float toleranceDeg = 1e-3f) {
    for (int i = 0; i < 3; ++i) {
        // Plain subtraction would put 359.9995 and 0 almost 360 apart; DeltaAngle gives about
        // 0.0005, inside the default tolerance.
        if (Mathf::Abs(Mathf::DeltaAngle(actual[i], expected[i])) > toleranceDeg)
            return testing::AssertionFailure() << "got " << testing::PrintToString(actual)
                                               << ", expected " << testing::PrintToString(expected);
    }
    return testing::AssertionSuccess();
}

}  // namespace rd::test
