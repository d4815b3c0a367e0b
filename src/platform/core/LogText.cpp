// LogText: a UTF-8 check by sequence length and continuation bytes, with the shortest forms only.
#include "platform/core/LogText.hpp"

namespace rd {

namespace {

// The length of the valid UTF-8 sequence at text[at], or 0 when none starts there.
std::size_t SequenceLength(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t lowest = 0;
    char32_t point = 0;
    if (lead < 0x80) return 1;
    // C0 and C1 are left out because they could only spell values below 0x80 in two bytes. They
    // end up returning 0, as do stray continuation bytes 80 to BF.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        lowest = 0x80;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        lowest = 0x800;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        lowest = 0x10000;
        point = lead & 0x07;
    } else {
        return 0;
    }
    // Must come before the loop, which would otherwise read past the end of a sequence cut short.
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        point = (point << 6) | (byte(i) & 0x3F);
    }
    const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
    // E0 80 AF decodes to 0x2F, below 0x800, so it is refused as overlong; F4 90 80 80 gives
    // 0x110000 and is too large.
    return point >= lowest && point <= 0x10FFFF && !surrogate ? length : 0;
}

}  // namespace

std::string LogSafe(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string safe;
    safe.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const auto c = static_cast<unsigned char>(text[at]);
        const std::size_t length = SequenceLength(text, at);
        if (length == 0 || c < 0x20 || c == 0x7F) {
            safe += "\\x";
            safe += kHex[c >> 4];
            safe += kHex[c & 15];
            // Only one byte is skipped, so the next is judged afresh: C3 followed by 'A' becomes
            // \xC3A, with the letter kept.
            ++at;
        } else {
            safe.append(text.substr(at, length));
            at += length;
        }
    }
    return safe;
}

}  // namespace rd
