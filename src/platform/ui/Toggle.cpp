// Toggle: state changes and the check mark.
#include "platform/ui/Toggle.hpp"

namespace rd {

void Toggle::SetIsOn(bool on) {
    // Setting the value already held stops here, so listeners hear real changes only.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowState();
}

void Toggle::SetGraphic(Graphic* mark) {
    graphic_ = mark;
    // A newly attached mark takes on the current state at once instead of waiting for the next
    // change.
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* mark = graphic_.get()) mark->SetEnabled(isOn_);
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (IsInteractable()) SetIsOn(!isOn_);
}

}  // namespace rd
