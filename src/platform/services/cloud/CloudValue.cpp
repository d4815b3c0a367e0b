// CloudValue: the JSON form of a cloud value.
#include "platform/services/cloud/CloudValue.hpp"

#include <charconv>
#include <cmath>
#include <nlohmann/json.hpp>

#include "platform/core/NumberChars.hpp"

namespace rd {

std::string CloudValueJson(const CloudValue& value) {
    if (const auto* number = std::get_if<std::int32_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<float>(&value)) {
        if (!std::isfinite(*real)) return "null";
        char text[32];
        // The float's own shortest form: 4.3f is written 4.3, not 4.300000190734863.
        const auto end = NumberChars(text, text + sizeof text, *real).ptr;
        return {text, end};
    }
    // A text from a damaged store may hold bytes that are not UTF-8: they go as U+FFFD rather
    // than as an exception out of the frame.
    return nlohmann::json(std::get<std::string>(value))
        .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace rd
