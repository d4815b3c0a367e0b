// Saturating: counters and currencies that stop at the 32-bit limits, and checked float-to-int.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace rd {

// total + amount, held at the 32-bit limit instead of wrapping: a wallet of 2,147,483,647 coins
// that wins 100 more stays at 2,147,483,647. Every addition to a currency or a counter of the
// profile or a run goes through this (or SubtractSaturated).
constexpr std::int32_t AddSaturated(std::int32_t total, std::int32_t amount) {
    std::int32_t sum = 0;
    if (__builtin_add_overflow(total, amount, &sum)) {
        return amount > 0 ? std::numeric_limits<std::int32_t>::max()
                          : std::numeric_limits<std::int32_t>::min();
    }
    return sum;
}

constexpr std::int32_t SubtractSaturated(std::int32_t total, std::int32_t amount) {
    std::int32_t difference = 0;
    if (__builtin_sub_overflow(total, amount, &difference)) {
        return amount > 0 ? std::numeric_limits<std::int32_t>::min()
                          : std::numeric_limits<std::int32_t>::max();
    }
    return difference;
}

// A float's whole part as an int, for numbers that may come from a stored or replayed value:
// held at the int limits beyond them, and 0 for NaN, where a plain cast is undefined.
constexpr int ToIntClamped(double value) {
    if (std::isnan(value)) return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

}  // namespace rd
