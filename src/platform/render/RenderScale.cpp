// RenderScale: the choice as text, for the command line and the log.
#include "platform/render/RenderScale.hpp"

#include "platform/core/NumberChars.hpp"

namespace rd {

std::optional<RenderScaleChoice> ParseRenderScale(std::string_view text) {
    if (text == "auto") return RenderScaleChoice::Auto();
    float scale = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = NumberFromChars(text.data(), end, scale);
    // The comparisons also refuse "nan"; "inf" is out of range anyway.
    if (error != std::errc{} || stop != end || !(scale >= kMinRenderScale) ||
        !(scale <= kMaxRenderScale)) {
        return std::nullopt;
    }
    return RenderScaleChoice::Fixed(scale);
}

std::string RenderScaleText(const RenderScaleChoice& choice) {
    if (choice.automatic) return "auto";
    char buffer[32];
    const auto written = NumberChars(buffer, buffer + sizeof buffer, choice.fixed);
    return std::string(buffer, written.ptr);
}

}  // namespace rd
