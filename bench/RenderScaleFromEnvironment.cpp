// RenderScaleFromEnvironment: bench_render's render scale from RD_RENDER_SCALE (0.5 to 1, or
// auto), so one program measures every scale: RD_RENDER_SCALE=0.5 bench_render.
#include <cstdio>
#include <cstdlib>

#include "platform/render/RenderScale.hpp"

namespace rd {
namespace {

// Before main: the benchmarks make their renderers there. The choice's own start value is a
// constant, set before any code runs.
const bool kApplied = [] {
    const char* text = std::getenv("RD_RENDER_SCALE");
    if (!text) return false;
    const std::optional<RenderScaleChoice> choice = ParseRenderScale(text);
    if (!choice) {
        std::fprintf(stderr, "RD_RENDER_SCALE: expected auto or a number from 0.5 to 1\n");
        std::exit(2);
    }
    RenderScale::Set(*choice);
    std::fprintf(stderr, "render scale %s\n", RenderScaleText(*choice).c_str());
    return true;
}();

}  // namespace
}  // namespace rd
