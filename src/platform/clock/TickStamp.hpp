// TickStamp: elapsed time since a tick time stamp, and the stamp's stored decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/clock/Clock.hpp"

namespace rd {

// Whole seconds from stamp to now. A stamp after now means the clock went back (set back, a
// time-zone change, a daylight-saving fall-back): that counts as no time passed, never as a
// difference wrapped around to "long overdue".
inline std::uint64_t ElapsedSeconds(std::uint64_t stamp, std::uint64_t now = NowTicks()) {
    return now > stamp ? (now - stamp) / Clock::kTicksPerSecond : 0;
}

// The decimal text the preference store keeps: no sign, no leading zeros.
std::string TickStampText(std::uint64_t stamp);

// Reads a stored stamp. Anything but plain decimal digits that fit 64 bits is "no stamp" and
// logs a warning naming `key`; the empty text is "no stamp" silently, as that is what an
// absent key reads as.
std::optional<std::uint64_t> ParseTickStamp(std::string_view text, std::string_view key = {});

}  // namespace rd
