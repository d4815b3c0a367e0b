// Animator: the open and close transitions of a panel.
#include "platform/ui/Animator.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"

namespace rd {

void Animator::SetParameter(std::string_view name, bool value) {
    for (auto& [key, stored] : parameters_) {
        if (key == name) {
            stored = value;
            return;
        }
    }
    parameters_.emplace_back(std::string(name), value);
}

bool Animator::GetBool(std::string_view name) const {
    for (const auto& [key, stored] : parameters_) {
        if (key == name) return stored;
    }
    return false;
}

void Animator::SetBool(std::string_view name, bool value) {
    SetParameter(name, value);
    if (name != kOpenParameter) return;
    settled_ = true;
    if (value) {
        Open();
    } else {
        Close();
    }
}

void Animator::Open() {
    GameObject* panel = gameObject();
    if (!panel->activeSelf()) {
        openness_ = 0;
        state_ = State::Opening;
        Apply();  // no frame at full size before the animation starts
        panel->SetActive(true);
        return;
    }
    if (state_ == State::Closing || state_ == State::Closed) state_ = State::Opening;
    Apply();
}

void Animator::Close() {
    GameObject* panel = gameObject();
    if (!panel->activeSelf()) return;
    if (!panel->activeInHierarchy()) {
        // Hidden by a parent: no animation could be seen, so close at once.
        openness_ = 0;
        state_ = State::Closed;
        Apply();
        panel->SetActive(false);
        return;
    }
    if (state_ == State::Open || state_ == State::Opening) state_ = State::Closing;
    Apply();
}

void Animator::Awake() {
    if (!settled_) {
        // Awake runs when the panel first becomes active: it was shown open.
        settled_ = true;
        SetParameter(kOpenParameter, true);
        state_ = State::Open;
        openness_ = 1;
    }
    Apply();
}

void Animator::OnEnable() {
    if (state_ == State::Closed) {
        // Shown directly rather than through "isOpen".
        SetParameter(kOpenParameter, true);
        state_ = State::Open;
        openness_ = 1;
        Apply();
    }
}

void Animator::OnDisable() {
    if (gameObject()->activeSelf()) return;  // a parent was hidden; this panel stays as it is
    SetParameter(kOpenParameter, false);
    state_ = State::Closed;
    openness_ = 0;
    Apply();
}

void Animator::Update() {
    const float step = Time::unscaledDeltaTime() / kTransitionSeconds;
    if (state_ == State::Opening) {
        openness_ = std::min(1.0f, openness_ + step);
        if (openness_ >= 1) state_ = State::Open;
        Apply();
    } else if (state_ == State::Closing) {
        openness_ = std::max(0.0f, openness_ - step);
        Apply();
        if (openness_ <= 0) {
            state_ = State::Closed;
            gameObject()->SetActive(false);
        }
    }
}

void Animator::Apply() {
    // Ease out: quick at first, settling gently.
    const float t = 1 - (1 - openness_) * (1 - openness_);
    const float scale = Mathf::Lerp(kClosedScale, 1.0f, t);
    transform()->SetLocalScale({scale, scale, 1});
}

}  // namespace rd
