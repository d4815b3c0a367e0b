// SpeedView: the field of view from the speed.
#include "gameplay/SpeedView.hpp"

#include "gameplay/RunState.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"

namespace rd {

float SpeedView::FieldOfViewAt(float speed) {
    return kNarrowest + (kWidest - kNarrowest) * Mathf::Clamp01(speed / kFullSpeed);
}

void SpeedView::LateUpdate() {
    if (auto* lens = GetComponent<Camera>()) lens->SetFieldOfView(FieldOfViewAt(M::SPD));
}

}  // namespace rd
