// CloudValue: one value a cloud database child holds: an integer, a single-precision number or
// a text, and its JSON form.
#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace rd {

using CloudValue = std::variant<std::int32_t, float, std::string>;

// Integers as integers, floats in the shortest form that reads back as the same float, texts
// as JSON strings (a byte that is not UTF-8 as U+FFFD). A float that is not finite has no JSON
// form and is written as null.
std::string CloudValueJson(const CloudValue& value);

}  // namespace rd
