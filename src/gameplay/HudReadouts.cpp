// HudReadouts: the bar from the distance, the bonus from the score's rise.
#include "gameplay/HudReadouts.hpp"

#include "gameplay/LevelParameters.hpp"
#include "gameplay/RunState.hpp"
#include "gameplay/VehicleTuning.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

float HudReadouts::WayShare(float distance) {
    const float way = LevelParameters::AccidentPointDistance - tuning::kStopBeforeSite;
    return way > 0 ? Mathf::Clamp01(distance / way) : 1;
}

std::string HudReadouts::BonusFor(float rise) {
    // Driving adds at most a tenth of the speed a frame, so only near misses come near whole
    // hundreds; the extra unit takes in the rounding of a large score. A rise beyond what the
    // whole traffic pool could give (a score run off to infinity) shows nothing.
    constexpr float kMostInOneFrame = 1000.0f * kBonus;
    if (!(rise + 1 >= kBonus && rise < kMostInOneFrame)) return {};
    const int bonuses = static_cast<int>(rise + 1) / kBonus;
    return bonuses > 0 ? "+" + std::to_string(bonuses * kBonus) : std::string();
}

void HudReadouts::Start() {
    lastScore_ = M::mScore;
    ShowBonus(false);
}

void HudReadouts::LateUpdate() {
    if (wayFill) wayFill->SetFillAmount(WayShare(M::mDistance));

    const float rise = M::mScore - lastScore_;
    lastScore_ = M::mScore;
    if (rise < 0) {
        bonusLeft_ = 0;  // a new run
        ShowBonus(false);
        return;
    }
    if (const std::string bonus = BonusFor(rise); !bonus.empty()) {
        if (bonusText) bonusText->SetText(bonus);
        bonusLeft_ = kBonusSeconds;
        ShowBonus(true);
        return;
    }
    if (bonusLeft_ <= 0) return;
    bonusLeft_ -= Time::deltaTime();
    if (bonusLeft_ <= 0) ShowBonus(false);
}

void HudReadouts::ShowBonus(bool on) {
    if (bonusText && bonusText->gameObject()->activeSelf() != on)
        bonusText->gameObject()->SetActive(on);
}

}  // namespace rd
