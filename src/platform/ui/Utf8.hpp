// Utf8: decoding and counting UTF-8 text by code points, tolerant of broken bytes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace rd {

class Utf8 {
  public:
    static constexpr char32_t kReplacement = 0xFFFD;

    // The code point at pos, moving pos past it. A malformed or cut-off sequence reads as
    // U+FFFD and moves one byte, so broken text never stalls a loop.
    static char32_t Next(std::string_view text, std::size_t& pos);
    static std::size_t CountCodePoints(std::string_view text);
    // The byte offset of code point index (the text's size when index is past the end).
    static std::size_t OffsetOf(std::string_view text, std::size_t index);
    static void Append(std::string& out, char32_t codePoint);
};

}  // namespace rd
