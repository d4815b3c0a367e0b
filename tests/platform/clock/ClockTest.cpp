// Clock: the tick epoch, local time, and the offset and freeze that tests and --clock-offset use.
#include "platform/clock/Clock.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <string>
#include "ParamNames.hpp"

namespace rd {
namespace {

constexpr std::uint64_t kSecond = Clock::kTicksPerSecond;

class ClockTest : public ::testing::Test {
  protected:
    // Offset and freeze are static state, so they are undone here even when a test stops at a
    // failure.
    void TearDown() override { Clock::Reset(); }
};

TEST_F(ClockTest, TheEpochConstantCountsFromYearOne) {
    using namespace std::chrono;
    // Calendar arithmetic gives 719162 days, independent of the constant under test.
    const auto days = sys_days{year{1970} / January / 1} - sys_days{year{1} / January / 1};
    EXPECT_EQ(Clock::kUnixEpochTicks, static_cast<std::uint64_t>(days.count()) * 86'400 * kSecond);
}

struct Zone {
    // In this notation the sign counts westwards: "EST5" is five hours behind UTC, hence -18000 s,
    // and "IST-5:30" is ahead, hence +19800 s.
    const char* tz;
    long offsetSeconds;  // local minus UTC, no summer time in these zones
};

void PrintTo(const Zone& c, std::ostream* os) {
    *os << c.tz;
}

class ClockZone : public ClockTest, public ::testing::WithParamInterface<Zone> {};

// The game's stamps are local time: the same instant reads differently in another zone.
TEST_P(ClockZone, ReadsLocalWallClockTime) {
    ::setenv("TZ", GetParam().tz, 1);
    ::tzset();
    // std::time reads the coarse clock, which can lag the real one by a few milliseconds and
    // so name the second before the one the clock is already in.
    const auto unixNow = [] {
        return static_cast<std::int64_t>(std::chrono::duration_cast<std::chrono::seconds>(
                                             std::chrono::system_clock::now().time_since_epoch())
                                             .count());
    };
    const auto unixBefore = unixNow();
    const std::uint64_t ticks = Clock::SystemNow();
    const auto unixAfter = unixNow();
    const auto expect = [&](std::int64_t unix) {
        return Clock::kUnixEpochTicks +
               static_cast<std::uint64_t>(unix + GetParam().offsetSeconds) * kSecond;
    };
    EXPECT_GE(ticks, expect(unixBefore));
    EXPECT_LT(ticks, expect(unixAfter + 1));
}

INSTANTIATE_TEST_SUITE_P(Zones, ClockZone,
                         ::testing::Values(Zone{"UTC0", 0}, Zone{"EST5", -5 * 3600},
                                           Zone{"IST-5:30", 5 * 3600 + 1800}),
                         rd::test::PrintedName{});

TEST_F(ClockTest, FreezeOffsetAndResetMoveWhatTheGameReads) {
    constexpr std::uint64_t kStamp = 638'000'000'000'000'000;
    Clock::Freeze(kStamp);
    EXPECT_EQ(NowTicks(), kStamp);
    // Advancing adds to the offset even while frozen: 90 - 150 leaves -60.
    Clock::AdvanceSeconds(90);
    EXPECT_EQ(NowTicks(), kStamp + 90 * kSecond);
    Clock::AdvanceSeconds(-150);  // set back
    EXPECT_EQ(NowTicks(), kStamp - 60 * kSecond);
    EXPECT_EQ(Clock::OffsetSeconds(), -60);
    // Setting replaces the offset instead of adding to it, so the result is 3600 and not 3540.
    Clock::SetOffsetSeconds(3600);
    EXPECT_EQ(NowTicks(), kStamp + 3600 * kSecond);
    // Unfreezing keeps the offset. The system time is read first, so now can only be later, and
    // the bound allows one second between the two calls.
    Clock::Unfreeze();
    const std::uint64_t system = Clock::SystemNow();
    const std::uint64_t now = NowTicks();
    EXPECT_GE(now, system + 3600 * kSecond);
    EXPECT_LT(now, system + 3601 * kSecond);
    Clock::Reset();
    EXPECT_EQ(Clock::OffsetSeconds(), 0);
    const std::uint64_t reset = NowTicks();
    EXPECT_GE(reset, system);
    // The added tick allows both readings to fall on the same tick.
    EXPECT_LT(reset, Clock::SystemNow() + 1);
}

TEST_F(ClockTest, OffsetsBeyondTheTickRangeAreClampedNotWrappedIntoNonsense) {
    Clock::SetOffsetSeconds(std::numeric_limits<std::int64_t>::max());
    const std::int64_t top = Clock::OffsetSeconds();
    EXPECT_GT(top, 0);
    // The most whole seconds whose ticks still fit a signed 64-bit number.
    EXPECT_LE(top, std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(kSecond));
    // Adding top to top must stay at the limit, so the sum has to be clamped as well as values
    // that are set directly.
    Clock::AdvanceSeconds(top);
    EXPECT_EQ(Clock::OffsetSeconds(), top);
    Clock::SetOffsetSeconds(std::numeric_limits<std::int64_t>::min());
    // The lower limit mirrors the upper one, although the smallest 64-bit number has no positive
    // counterpart.
    EXPECT_EQ(Clock::OffsetSeconds(), -top);
}

// An offset past either end of the tick range would otherwise wrap the reading round to the
// other end, and every stored stamp would read as far in the past or the future.
TEST_F(ClockTest, AReadingStopsAtEitherEndOfTheTickRange) {
    constexpr std::uint64_t kStamp = 638'000'000'000'000'000;  // about 2022
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    Clock::Freeze(kStamp);
    Clock::SetOffsetSeconds(-static_cast<std::int64_t>(kStamp / kSecond) - 1);  // before year 1
    EXPECT_EQ(NowTicks(), 0u);
    Clock::SetOffsetSeconds(-1);
    EXPECT_EQ(NowTicks(), kStamp - kSecond) << "within the range a reading is exact";
    Clock::Freeze(kTop - kSecond);
    Clock::SetOffsetSeconds(2);
    EXPECT_EQ(NowTicks(), kTop);
}

}  // namespace
}  // namespace rd
