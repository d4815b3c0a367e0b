// JsonLine: separators, escapes and the shortest round-trip number forms of std::to_chars.
#include "app/replay/JsonLine.hpp"

#include <charconv>
#include <cmath>
#include <cstring>

#include "platform/core/NumberChars.hpp"

namespace rd {

namespace {

constexpr std::size_t kLongestNumber = 32;  // a double's shortest form takes at most 24

}  // namespace

// Capacity at least doubles, so appending byte by byte stays cheap. Advancing size_ is left to the
// caller, and a later call may move the buffer, so the returned pointer must be used before then.
char* JsonLine::Reserve(std::size_t bytes) {
    if (size_ + bytes > buffer_.size()) buffer_.resize(std::max(buffer_.size() * 2, size_ + bytes));
    return buffer_.data() + size_;
}

void JsonLine::Append(std::string_view text) {
    std::memcpy(Reserve(text.size()), text.data(), text.size());
    size_ += text.size();
}

void JsonLine::Separate() {
    if (!first_) Append(',');
    first_ = false;
}

JsonLine& JsonLine::Open(char bracket) {
    Separate();
    Append(bracket);
    first_ = true;
    return *this;
}

// A closed object or array is itself a value of the one around it, so whatever follows needs a
// comma. That is why one flag serves any depth of nesting.
JsonLine& JsonLine::Close(char bracket) {
    Append(bracket);
    first_ = false;
    return *this;
}

JsonLine& JsonLine::Key(std::string_view name) {
    Separate();
    char* at = Reserve(name.size() + 3);
    *at++ = '"';
    std::memcpy(at, name.data(), name.size());  // the game's own names: nothing to escape
    at += name.size();
    *at++ = '"';
    *at = ':';
    size_ += name.size() + 3;
    first_ = true;  // the member's value follows without a comma
    return *this;
}

template <class Number>
JsonLine& JsonLine::Write(Number number) {
    if constexpr (std::is_floating_point_v<Number>) {
        // Null places its own comma, so this return has to come before Separate; after it, a NaN
        // that follows another element would get two commas.
        if (!std::isfinite(number)) return Null();
    }
    Separate();
    char* at = Reserve(kLongestNumber);
    size_ =
        static_cast<std::size_t>(NumberChars(at, at + kLongestNumber, number).ptr - buffer_.data());
    return *this;
}

JsonLine& JsonLine::Value(float number) {
    return Write(number);
}

JsonLine& JsonLine::Value(double number) {
    return Write(number);
}

JsonLine& JsonLine::Value(std::int64_t number) {
    return Write(number);
}

JsonLine& JsonLine::Value(std::uint64_t number) {
    return Write(number);
}

JsonLine& JsonLine::Value(bool flag) {
    Separate();
    Append(flag ? std::string_view{"true"} : std::string_view{"false"});
    return *this;
}

JsonLine& JsonLine::Value(std::string_view text) {
    Separate();
    Append('"');
    for (const char c : text) {
        // A plain char may be signed; a UTF-8 byte from 0x80 up would then be negative and pass
        // for a control character below.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            Append('\\');
            Append(c);
        } else if (byte < 0x20) {
            static constexpr char kHex[] = "0123456789abcdef";
            Append("\\u00");
            Append(kHex[byte >> 4]);
            Append(kHex[byte & 15]);
        } else {
            Append(c);  // UTF-8 passes through as it is
        }
    }
    Append('"');
    return *this;
}

JsonLine& JsonLine::Null() {
    Separate();
    Append("null");
    return *this;
}

JsonLine& JsonLine::Raw(std::string_view json) {
    Separate();
    Append(json);
    return *this;
}

// The buffer keeps its size for the next line, which overwrites the old text, so views from text()
// must be done with by then.
void JsonLine::Clear() {
    size_ = 0;
    first_ = true;
}

}  // namespace rd
