// RenderScaleSetting: the stored hundredths, the button's steps and its label.
#include "menus/RenderScaleSetting.hpp"

#include <array>
#include <cmath>

#include "platform/core/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd {

namespace {

// The order here is the order of the button: NextRenderScale finds the current choice and takes
// the one after it, wrapping from 50% back to AUTO.
constexpr std::array<RenderScaleChoice, 4> kRowSteps{
    RenderScaleChoice::Auto(), RenderScaleChoice::Fixed(1.0f), RenderScaleChoice::Fixed(0.75f),
    RenderScaleChoice::Fixed(0.5f)};

// Rounds to the nearest hundredth (0.75 gives 75), so a float product landing just under a whole
// number does not lose one to truncation.
int Hundredths(float scale) {
    return static_cast<int>(std::lround(scale * 100));
}

}  // namespace

RenderScaleChoice LoadRenderScaleSetting() {
    const int stored = PlayerPrefs::GetInt(kRenderScaleKey, 0);
    if (stored == 0) return RenderScaleChoice::Auto();
    // 0 has already been taken as automatic, so a negative number or one outside the allowed
    // scales ends here and cannot reach the renderer.
    if (stored < Hundredths(kMinRenderScale) || stored > Hundredths(kMaxRenderScale)) {
        Debug::LogWarning("Settings: the stored render scale ", stored,
                          " is not one; the game chooses it");
        return RenderScaleChoice::Auto();
    }
    return RenderScaleChoice::Fixed(static_cast<float>(stored) / 100);
}

void StoreRenderScaleSetting(const RenderScaleChoice& choice) {
    // 0 is kept for automatic, and a fixed scale keeps two decimals: 0.754 is stored as 75 and
    // loads as 0.75.
    PlayerPrefs::SetInt(kRenderScaleKey, choice.automatic ? 0 : Hundredths(choice.fixed));
}

RenderScaleChoice NextRenderScale(const RenderScaleChoice& choice) {
    for (std::size_t i = 0; i < kRowSteps.size(); ++i) {
        if (kRowSteps[i] == choice) return kRowSteps[(i + 1) % kRowSteps.size()];
    }
    return RenderScaleChoice::Auto();
}

std::string RenderScaleLabel(const RenderScaleChoice& choice) {
    if (choice.automatic) return "AUTO";
    return std::to_string(Hundredths(choice.fixed)) + "%";
}

}  // namespace rd
