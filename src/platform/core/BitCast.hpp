// BitCast: std::bit_cast, which the browser build's standard library does not have yet; the
// compilers' builtin does the same, in constant expressions too.
#pragma once

#include <type_traits>

namespace rd {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) constexpr To BitCast(const From& from) noexcept {
    return __builtin_bit_cast(To, from);
}

}  // namespace rd
