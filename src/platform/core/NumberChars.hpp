// NumberChars: numbers as text in std::to_chars's form, floats included, on every standard
// library the game builds with (the browser's has no floating-point to_chars).
#pragma once

#include <charconv>
#include <type_traits>

namespace rd {

// The shortest text that reads back as exactly this value, in std::to_chars(first, last, value)'s
// own form: fixed when not longer than scientific ("150", "0.001", "1e-05", "1.5e+20"), an
// integer-valued fixed form with all its digits ("123456792"), "inf", "-inf", "nan", "-nan",
// "-0". Replays, traces and saved texts depend on it staying exactly this.
std::to_chars_result ShortestChars(char* first, char* last, float value);
std::to_chars_result ShortestChars(char* first, char* last, double value);

// std::to_chars, with ShortestChars for floating point where the library has no such to_chars.
template <class Number>
std::to_chars_result NumberChars(char* first, char* last, Number number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::to_chars(first, last, number);
#else
    if constexpr (std::is_floating_point_v<Number>) {
        return ShortestChars(first, last, number);
    } else {
        return std::to_chars(first, last, number);
    }
#endif
}

// std::from_chars(first, last, value) for a float in its general form: no leading space or '+',
// no hexadecimal; "inf" and "nan" read. Out of a float's range: errc::result_out_of_range.
std::from_chars_result FloatFromChars(const char* first, const char* last, float& value);

// std::from_chars, with FloatFromChars where the library has no floating-point from_chars.
template <class Number>
std::from_chars_result NumberFromChars(const char* first, const char* last, Number& number) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
    return std::from_chars(first, last, number);
#else
    if constexpr (std::is_same_v<Number, float>) {
        return FloatFromChars(first, last, number);
    } else {
        return std::from_chars(first, last, number);
    }
#endif
}

}  // namespace rd
