// TickStamp: the decimal text form of a tick time stamp and its forgiving parse.
#include "platform/clock/TickStamp.hpp"

#include <charconv>

#include "platform/core/Debug.hpp"

namespace rd {

std::string TickStampText(std::uint64_t stamp) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, stamp);
    return std::string(buffer, result.ptr);
}

std::optional<std::uint64_t> ParseTickStamp(std::string_view text, std::string_view key) {
    if (text.empty()) return std::nullopt;
    std::uint64_t stamp = 0;
    const char* end = text.data() + text.size();
    // from_chars takes no sign, no space and no "0x", which is exactly the stored form.
    const auto result = std::from_chars(text.data(), end, stamp);
    if (result.ec == std::errc{} && result.ptr == end) return stamp;
    Debug::LogWarning("Clock: the stored time stamp ", key.empty() ? "" : "'", key,
                      key.empty() ? "" : "' ", "\"", text,
                      "\" is not an unsigned decimal number; treating it as absent");
    return std::nullopt;
}

}  // namespace rd
