// Animation: the pulse and appearance curves.
#include "platform/ui/Animation.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace rd {

void Animation::Play() {
    playing_ = true;
    time_ = 0;
    // Setting Appear to 0 here keeps the old scale from showing until the next Update.
    ApplyScale(clip_ == Clip::Appear ? 0.0f : 1.0f);
}

void Animation::Stop() {
    if (!playing_) return;
    playing_ = false;
    ApplyScale(1);
}

void Animation::OnEnable() {
    if (playAutomatically_) Play();
}

void Animation::Update() {
    if (!playing_) return;
    time_ += Time::unscaledDeltaTime();
    if (clip_ == Clip::Pulse) {
        const float phase = time_ / kPulsePeriod * 2 * Mathf::PI;
        ApplyScale(1 + kPulseAmount * Mathf::Sin(phase));
        return;
    }
    const float t = Mathf::Clamp01(time_ / kAppearSeconds);
    // Ease out with a slight overshoot, then settle at 1.
    constexpr float kOvershoot = 1.7f;
    const float u = t - 1;
    // u runs from -1 to 0: t = 0 gives 1 - 2.7 + 1.7 = 0, and t = 0.5 gives 1 - 0.3375 + 0.425 =
    // 1.0875, already past full size.
    ApplyScale(1 + (kOvershoot + 1) * u * u * u + kOvershoot * u * u);
    if (t >= 1) {
        // Only Appear ends by itself; Pulse returns above and runs until Stop.
        playing_ = false;
        ApplyScale(1);
    }
}

void Animation::ApplyScale(float scale) {
    transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace rd
