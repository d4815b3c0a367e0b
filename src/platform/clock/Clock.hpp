// Clock: the local wall clock in ticks of 100 ns since 0001-01-01 00:00, movable for tests.
#pragma once

#include <cstdint>

namespace rd {

// One process-wide clock. It reads the system's local time (UTC plus the local offset), plus an
// offset that --clock-offset and tests set; tests may also freeze it at a chosen tick count.
class Clock {
  public:
    static constexpr std::uint64_t kTicksPerSecond = 10'000'000;
    static constexpr std::uint64_t kTicksPerMinute = 60 * kTicksPerSecond;
    // Ticks from 0001-01-01 00:00 to 1970-01-01 00:00.
    static constexpr std::uint64_t kUnixEpochTicks = 621'355'968'000'000'000;

    // What the game reads: the frozen or system reading, plus the offset; it stops at 0 and at
    // the largest tick count rather than wrapping.
    static std::uint64_t Now();
    // The system's local time, untouched by offset or freeze.
    static std::uint64_t SystemNow();

    // Moves the clock by a number of seconds from its reading (negative sets it back).
    static void SetOffsetSeconds(std::int64_t seconds);
    static std::int64_t OffsetSeconds();
    static void AdvanceSeconds(std::int64_t seconds);  // adds to the offset

    // Stops the clock at this reading (before the offset) until Unfreeze.
    static void Freeze(std::uint64_t ticks);
    static void Unfreeze();
    // Back to the system clock with no offset.
    static void Reset();
};

// The game's "current tick count": Clock::Now().
inline std::uint64_t NowTicks() {
    return Clock::Now();
}

}  // namespace rd
