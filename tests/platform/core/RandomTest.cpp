// Tests for Random: determinism per seed, a golden sequence, range bounds and state replay.
#include "platform/core/Random.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <vector>

namespace rd {
namespace {

// A mixed sequence of every kind of draw, so all of them are covered by the replay checks.
std::vector<float> DrawMixed(int count) {
    std::vector<float> draws;
    // Each round adds three draws, so 200 rounds compare 600 values. The integers stay within 1000
    // of zero and convert to float exactly.
    for (int i = 0; i < count; ++i) {
        draws.push_back(static_cast<float>(Random::Range(-1000, 1000)));
        draws.push_back(Random::Range(-3.0f, 8.0f));
        draws.push_back(Random::value());
    }
    return draws;
}

// A state whose next raw 32-bit draw is exactly `draw`: xoshiro128** outputs
// rotl(s1 * 5, 7) * 9, so s1 is recovered with the inverses of 9 and 5 modulo 2^32.
Random::State StateDrawingNext(std::uint32_t draw) {
    // The output steps are undone last to first: the multiplication by 9, the rotation, then the
    // multiplication by 5. 0x38E38E39 * 9 is 2^33 + 1, which is 1 modulo 2^32.
    const std::uint32_t rotated = draw * 0x38E38E39u;  // times 9^-1
    // Rotating right by 7 undoes the left rotation by 7.
    const std::uint32_t times5 = (rotated >> 7) | (rotated << 25);
    const std::uint32_t s1 = times5 * 0xCCCCCCCDu;  // times 5^-1
    // The other three words do not affect the next output. Being nonzero, they keep the state from
    // being all zero when draw is 0 and s1 is therefore 0 too; SetState would replace such a
    // state.
    return Random::State{{0x12345678u, s1, 0x9ABCDEF0u, 0x0F1E2D3Cu}};
}

TEST(RandomTest, SameSeedGivesSameSequenceAndOtherSeedsDiffer) {
    Random::InitState(1234);
    const std::vector<float> first = DrawMixed(200);
    Random::InitState(1234);
    EXPECT_EQ(DrawMixed(200), first);
    Random::InitState(1235);
    EXPECT_NE(DrawMixed(200), first);
}

// Computed once with this implementation and cross-checked with an independent Python
// re-implementation of splitmix64 + xoshiro128**. A change of algorithm breaks replays: update
// these only on purpose.
TEST(RandomTest, SeedSevenMatchesGoldenSequence) {
    const std::array<int, 8> goldenInts = {41, 36, 69, 83, 48, 24, 77, 7};
    Random::InitState(7);
    for (int expected : goldenInts)
        EXPECT_EQ(Random::Range(0, 100), expected);

    // These are the same eight raw draws as the integers above: 0.41935 times 100 truncates to 41,
    // 0.07404 times 100 to 7. Integer and float draws thus each use up one step of the generator.
    const std::array<float, 8> goldenFloats = {0.41935053f, 0.3618947f, 0.6968158f,  0.8356247f,
                                               0.4836025f,  0.2414008f, 0.77488965f, 0.07404465f};
    // Seeding again rewinds the sequence; without it the floats would continue after the eight
    // integers.
    Random::InitState(7);
    for (float expected : goldenFloats)
        EXPECT_EQ(Random::value(), expected);
}

TEST(RandomTest, IntRangeStaysInBoundsAndReachesBothEnds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // {0, 1} holds a single value, so both ends are the same draw, and the last case checks that
    // the exclusive end holds right below INT_MAX.
    const Case cases[] = {{0, 100}, {-5, 5}, {-3, -1}, {0, 1}, {INT_MAX - 3, INT_MAX}};
    Random::InitState(42);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        bool sawMin = false;
        bool sawLast = false;
        // The widest case has 100 values, so each is expected about 200 times and missing an end
        // by chance is practically impossible.
        for (int i = 0; i < 20000; ++i) {
            const int draw = Random::Range(c.min, c.maxExclusive);
            ASSERT_GE(draw, c.min);
            ASSERT_LT(draw, c.maxExclusive);
            sawMin |= draw == c.min;
            sawLast |= draw == c.maxExclusive - 1;
        }
        EXPECT_TRUE(sawMin);
        EXPECT_TRUE(sawLast);
    }
}

TEST(RandomTest, IntRangeExtremeDrawsMapToTheEnds) {
    struct Case {
        int min;
        int maxExclusive;
    };
    // The last case is 2^32 - 1 wide, more than an int can hold, so the width cannot be computed
    // in signed arithmetic.
    const Case cases[] = {{0, 100}, {-7, 3}, {INT_MIN, INT_MAX}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.min << ", " << c.maxExclusive << ")");
        Random::SetState(StateDrawingNext(0));
        EXPECT_EQ(Random::Range(c.min, c.maxExclusive), c.min);
        // The greatest raw draw must land on the last value. Taking a remainder would fail here:
        // 4294967295 modulo 100 is 95, not 99.
        Random::SetState(StateDrawingNext(0xFFFFFFFFu));
        EXPECT_EQ(Random::Range(c.min, c.maxExclusive), c.maxExclusive - 1);
    }
}

TEST(RandomTest, IntRangeIsRoughlyUniform) {
    Random::InitState(9);
    std::array<int, 10> counts{};
    const int draws = 100000;
    for (int i = 0; i < draws; ++i)
        ++counts[static_cast<std::size_t>(Random::Range(0, 10))];
    for (int count : counts) {
        // Each bucket expects 10000 hits and must stay between 9500 and 10500. The standard
        // deviation is about 95, so the margin is over five of them.
        EXPECT_GT(count, draws / 10 * 95 / 100);
        EXPECT_LT(count, draws / 10 * 105 / 100);
    }
}

TEST(RandomTest, DegenerateRangesReturnTheLowerBound) {
    Random::InitState(3);
    EXPECT_EQ(Random::Range(5, 5), 5);
    // Reversed integer bounds give the first argument, not the smaller one, unlike float ranges,
    // which accept swapped bounds.
    EXPECT_EQ(Random::Range(5, 2), 5);
    // Subtracting these bounds would overflow int, so the order has to be tested before any width
    // is taken.
    EXPECT_EQ(Random::Range(INT_MAX, INT_MIN), INT_MAX);
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, FloatDrawsCoverBothEndsExactly) {
    // The top 24 bits decide: all zero gives the low end, all one the high end.
    Random::SetState(StateDrawingNext(0x000000FFu));
    EXPECT_EQ(Random::value(), 0.0f);
    Random::SetState(StateDrawingNext(0xFFFFFF00u));
    EXPECT_EQ(Random::value(), 1.0f);

    struct Case {
        float a;
        float b;
        float low;
        float high;
    };
    // For the fourth case b - a rounds to 1e30, so a + (b - a) would give 0 instead of 1e-30. In
    // the last case b - a is 6.8e38, beyond the float range, and would become infinite.
    const Case cases[] = {{-2.0f, 3.0f, -2.0f, 3.0f},
                          {3.0f, -2.0f, -2.0f, 3.0f},  // swapped bounds
                          {0.1f, 0.3f, 0.1f, 0.3f},
                          {-1e30f, 1e-30f, -1e30f, 1e-30f},  // the high end would round away
                          {-3.4e38f, 3.4e38f, -3.4e38f, 3.4e38f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Range(" << c.a << ", " << c.b << ")");
        Random::SetState(StateDrawingNext(0));
        EXPECT_EQ(Random::Range(c.a, c.b), c.low);
        Random::SetState(StateDrawingNext(0xFFFFFFFFu));
        EXPECT_EQ(Random::Range(c.a, c.b), c.high);
        Random::InitState(11);
        for (int i = 0; i < 10000; ++i) {
            const float draw = Random::Range(c.a, c.b);
            ASSERT_GE(draw, c.low);
            // The upper bound is inclusive for floats, unlike the integer overload.
            ASSERT_LE(draw, c.high);
        }
    }
}

TEST(RandomTest, ValueSpreadsOverTheUnitInterval) {
    Random::InitState(5);
    // Starting each extreme at the opposite end lets the draws themselves set it.
    float smallest = 1.0f;
    float largest = 0.0f;
    double sum = 0.0;
    const int draws = 50000;
    for (int i = 0; i < draws; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        smallest = std::min(smallest, v);
        largest = std::max(largest, v);
        sum += v;
    }
    EXPECT_LT(smallest, 0.001f);
    EXPECT_GT(largest, 0.999f);
    // The mean of 50000 uniform draws has a standard error of about 0.0013, so 0.01 leaves ample
    // room.
    EXPECT_NEAR(sum / draws, 0.5, 0.01);
}

TEST(RandomTest, SavedStateReplaysTheSameDraws) {
    Random::InitState(99);
    // Drawing first moves the generator away from its seeded state, so the replay cannot pass by
    // merely seeding again.
    DrawMixed(10);
    const Random::State saved = Random::GetState();
    const std::vector<float> after = DrawMixed(50);
    Random::SetState(saved);
    EXPECT_EQ(DrawMixed(50), after);

    Random::InitState(99);
    DrawMixed(10);
    const Random::State again = Random::GetState();
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(again.s[i], saved.s[i]);
}

TEST(RandomTest, AllZeroStateIsReplacedInsteadOfSticking) {
    // Zero in all four words is a fixed point of xoshiro: shifts, xors and rotations keep it zero,
    // and each output would be 0.
    Random::SetState(Random::State{{0, 0, 0, 0}});
    const Random::State state = Random::GetState();
    EXPECT_NE(state.s[0] | state.s[1] | state.s[2] | state.s[3], 0u);
    std::vector<int> draws;
    for (int i = 0; i < 8; ++i)
        draws.push_back(Random::Range(0, 1000000));
    // A count of 8 would mean that all draws equal the first, as from a stuck generator.
    EXPECT_NE(std::count(draws.begin(), draws.end(), draws.front()), 8);
}

}  // namespace
}  // namespace rd
