// HudCover: the HUD's group follows whether any run panel is shown.
#include "gameplay/HudCover.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace rd {

void HudCover::LateUpdate() {
    if (!hud) return;
    const bool covered = std::any_of(panels.begin(), panels.end(), [](const GameObject* panel) {
        if (!panel || !panel->activeInHierarchy()) return false;
        // A closing panel lets the pointer through to the HUD already; the HUD shows again.
        const auto* animator = panel->GetComponent<Animator>();
        return !animator || animator->live();
    });
    hud->alpha = covered ? 0.0f : 1.0f;
    hud->blocksRaycasts = !covered;
}

}  // namespace rd
