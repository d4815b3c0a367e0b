// CloudValue: the JSON form of a cloud value.
#include "platform/services/CloudValue.hpp"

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
    return nlohmann::json(std::get<std::string>(value)).dump();
}

}  // namespace rd
