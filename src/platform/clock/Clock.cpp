// Clock: the system's local time in ticks, with the process-wide offset and freeze.
#include "platform/clock/Clock.hpp"

#include <atomic>
#include <chrono>
#include <ctime>
#include <limits>

namespace rd {

namespace {

// Atomics because a service's worker thread may read the clock while the main thread sets it.
std::atomic<std::int64_t> offsetSeconds{0};
std::atomic<bool> frozen{false};
std::atomic<std::uint64_t> frozenTicks{0};

// Large enough for any real use, small enough that seconds * kTicksPerSecond fits in 64 bits.
constexpr std::int64_t kMaxOffsetSeconds =
    std::numeric_limits<std::int64_t>::max() / static_cast<std::int64_t>(Clock::kTicksPerSecond);

std::int64_t Clamped(std::int64_t seconds) {
    if (seconds > kMaxOffsetSeconds) return kMaxOffsetSeconds;
    if (seconds < -kMaxOffsetSeconds) return -kMaxOffsetSeconds;
    return seconds;
}

}  // namespace

std::uint64_t Clock::SystemNow() {
    using namespace std::chrono;
    const auto sinceEpoch = system_clock::now().time_since_epoch();
    const auto wholeSeconds = duration_cast<seconds>(sinceEpoch);
    const auto subTicks = duration_cast<nanoseconds>(sinceEpoch - wholeSeconds).count() / 100;
    const std::time_t unixSeconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    const long utcOffset = localtime_r(&unixSeconds, &local) ? local.tm_gmtoff : 0;
    const std::int64_t localSeconds = static_cast<std::int64_t>(unixSeconds) + utcOffset;
    return kUnixEpochTicks + static_cast<std::uint64_t>(localSeconds) * kTicksPerSecond +
           static_cast<std::uint64_t>(subTicks);
}

std::uint64_t Clock::Now() {
    const std::uint64_t base = frozen.load() ? frozenTicks.load() : SystemNow();
    const std::int64_t offset = offsetSeconds.load();  // within ±kMaxOffsetSeconds
    const std::uint64_t shift =
        static_cast<std::uint64_t>(offset < 0 ? -offset : offset) * kTicksPerSecond;
    // Stops at either end of the tick range: a wrapped reading would put every stamp in the
    // distant past or future.
    constexpr std::uint64_t kTop = std::numeric_limits<std::uint64_t>::max();
    if (offset < 0) return base > shift ? base - shift : 0;
    return kTop - base > shift ? base + shift : kTop;
}

void Clock::SetOffsetSeconds(std::int64_t seconds) {
    offsetSeconds.store(Clamped(seconds));
}

std::int64_t Clock::OffsetSeconds() {
    return offsetSeconds.load();
}

void Clock::AdvanceSeconds(std::int64_t seconds) {
    const std::int64_t current = offsetSeconds.load();
    // Clamp before adding so the sum cannot overflow.
    const std::int64_t step = Clamped(seconds);
    const bool overflows = (step > 0 && current > kMaxOffsetSeconds - step) ||
                           (step < 0 && current < -kMaxOffsetSeconds - step);
    offsetSeconds.store(overflows ? (step > 0 ? kMaxOffsetSeconds : -kMaxOffsetSeconds)
                                  : current + step);
}

void Clock::Freeze(std::uint64_t ticks) {
    frozenTicks.store(ticks);
    frozen.store(true);
}

void Clock::Unfreeze() {
    frozen.store(false);
}

void Clock::Reset() {
    frozen.store(false);
    offsetSeconds.store(0);
}

}  // namespace rd
