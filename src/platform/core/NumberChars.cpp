// NumberChars: the shortest round-trip digits by correctly rounded printf, then to_chars's layout.
#include "platform/core/NumberChars.hpp"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>

namespace rd {

namespace {

// mantissa * 10^exponent.
struct Decimal {
    std::uint64_t mantissa = 0;
    int exponent = 0;
};

template <class Real>
Real ReadBack(const char* text) {
    if constexpr (std::is_same_v<Real, float>) {
        return std::strtof(text, nullptr);
    } else {
        return std::strtod(text, nullptr);
    }
}

template <class Real>
bool ReadsBackAs(const Decimal& decimal, Real value) {
    char text[48];
    std::snprintf(text, sizeof text, "%llue%d", static_cast<unsigned long long>(decimal.mantissa),
                  decimal.exponent);
    return ReadBack<Real>(text) == value;
}

// The decimal of `digits` significant digits nearest to the (positive, finite) value; printf
// rounds the exact binary value correctly.
template <class Real>
Decimal Nearest(Real value, int digits) {
    char text[48];
    std::snprintf(text, sizeof text, "%.*e", digits - 1, static_cast<double>(value));
    Decimal decimal;
    const char* at = text;
    for (; *at != 'e'; ++at) {
        if (*at >= '0' && *at <= '9') decimal.mantissa = decimal.mantissa * 10 + (*at - '0');
    }
    decimal.exponent = std::atoi(at + 1) - (digits - 1);
    return decimal;
}

// Where the value is a power of two the gap below it is half the gap above, so a decimal one
// unit past the nearest one may read back when the nearest does not.
template <class Real>
bool NeighbourReadsBack(Real value, int digits, Decimal& found) {
    int binaryExponent = 0;
    if (std::frexp(value, &binaryExponent) != static_cast<Real>(0.5)) return false;
    const Decimal nearest = Nearest(value, digits);
    for (const std::uint64_t mantissa : {nearest.mantissa + 1, nearest.mantissa - 1}) {
        const Decimal candidate{mantissa, nearest.exponent};
        if (mantissa != 0 && ReadsBackAs(candidate, value)) {
            found = candidate;
            return true;
        }
    }
    return false;
}

template <class Real>
Decimal Shortest(Real value) {
    // Reading back is monotonic in the digit count: more digits are never further away.
    int low = 1;
    int high = std::numeric_limits<Real>::max_digits10;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (ReadsBackAs(Nearest(value, middle), value)) {
            high = middle;
        } else {
            low = middle + 1;
        }
    }
    Decimal shortest = Nearest(value, low);
    for (int digits = low - 1; digits >= 1 && NeighbourReadsBack(value, digits, shortest);) {
        --digits;
    }
    while (shortest.mantissa % 10 == 0) {
        shortest.mantissa /= 10;
        ++shortest.exponent;
    }
    return shortest;
}

std::to_chars_result Put(char* first, char* last, const std::string& text) {
    if (static_cast<std::size_t>(last - first) < text.size()) {
        return {last, std::errc::value_too_large};
    }
    std::memcpy(first, text.data(), text.size());
    return {first + text.size(), std::errc{}};
}

template <class Real>
std::string PositiveText(Real value) {
    const Decimal decimal = Shortest(value);
    const std::string digits = std::to_string(decimal.mantissa);
    const int count = static_cast<int>(digits.size());
    const int point = decimal.exponent + count - 1;  // of the leading digit

    std::string scientific = digits.substr(0, 1);
    if (count > 1) scientific += "." + digits.substr(1);
    const int magnitude = point < 0 ? -point : point;
    scientific += std::string(point < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") +
                  std::to_string(magnitude);

    std::string fixed;
    if (point >= count - 1) {
        // An integer: all of its digits, not the shortest ones padded with zeros.
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
        fixed = text;
    } else if (point >= 0) {
        fixed = digits.substr(0, static_cast<std::size_t>(point) + 1) + "." +
                digits.substr(static_cast<std::size_t>(point) + 1);
    } else {
        fixed = "0." + std::string(static_cast<std::size_t>(-point - 1), '0') + digits;
    }
    return fixed.size() <= scientific.size() ? fixed : scientific;
}

template <class Real>
std::to_chars_result Write(char* first, char* last, Real value) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) return Put(first, last, sign + "nan");
    if (std::isinf(value)) return Put(first, last, sign + "inf");
    if (value == 0) return Put(first, last, sign + "0");
    return Put(first, last, sign + PositiveText(std::fabs(value)));
}

// What a float's text may hold, "nan(...)" included; the rest ends it.
bool IsFloatCharacter(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+' || c == '(' || c == ')' ||
           c == '_' || (c >= 'a' && c <= 'z' && c != 'x') || (c >= 'A' && c <= 'Z' && c != 'X');
}

}  // namespace

std::from_chars_result FloatFromChars(const char* first, const char* last, float& value) {
    // strtof wants a terminated text and skips space, takes '+' and hexadecimal: none of
    // which from_chars does.
    if (first == last || *first == '+' || !IsFloatCharacter(*first)) {
        return {first, std::errc::invalid_argument};
    }
    const char* end = first;
    while (end != last && IsFloatCharacter(*end))
        ++end;
    const std::string text(first, end);
    errno = 0;
    char* stop = nullptr;
    const float read = std::strtof(text.c_str(), &stop);
    if (stop == text.c_str()) return {first, std::errc::invalid_argument};
    const char* after = first + (stop - text.c_str());
    if (errno == ERANGE && (std::isinf(read) || read == 0)) {
        return {after, std::errc::result_out_of_range};
    }
    value = read;
    return {after, std::errc{}};
}

std::to_chars_result ShortestChars(char* first, char* last, float value) {
    return Write(first, last, value);
}

std::to_chars_result ShortestChars(char* first, char* last, double value) {
    return Write(first, last, value);
}

}  // namespace rd
