// RenderScale: how much of the window's resolution the 3-D view is drawn at, and who chooses it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace rd {

// The 3-D view is drawn into a smaller picture and stretched over the window; the interface
// always has the window's own pixels. Below half the picture turns to mush.
inline constexpr float kMinRenderScale = 0.5f;
inline constexpr float kMaxRenderScale = 1.0f;

// Either the game chooses the scale from how long its frames take, or the player fixed it.
struct RenderScaleChoice {
    bool automatic = true;
    float fixed = kMaxRenderScale;  // when not automatic, kMinRenderScale to kMaxRenderScale

    static constexpr RenderScaleChoice Auto() { return {}; }
    static constexpr RenderScaleChoice Fixed(float scale) { return {false, scale}; }
    bool operator==(const RenderScaleChoice&) const = default;
};

// "auto", or a number from 0.5 to 1 ("0.75", "1"); nothing for anything else.
std::optional<RenderScaleChoice> ParseRenderScale(std::string_view text);
// What ParseRenderScale reads back: "auto" or the number.
std::string RenderScaleText(const RenderScaleChoice& choice);

// The choice of this process: set at start-up (the command line, else the stored setting) and by
// the settings screen; the GL renderer reads it every frame. Until set (tests, benchmarks) the
// view has the window's size, so their pictures and timings do not depend on the machine.
class RenderScale {
  public:
    static const RenderScaleChoice& choice() { return choice_; }
    static void Set(const RenderScaleChoice& choice) { choice_ = choice; }

  private:
    static inline RenderScaleChoice choice_ = RenderScaleChoice::Fixed(kMaxRenderScale);
};

}  // namespace rd
