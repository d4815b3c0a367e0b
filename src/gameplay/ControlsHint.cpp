// ControlsHint: one of two lines, chosen by the device the input layer says is in use.
#include "gameplay/ControlsHint.hpp"

#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"

namespace rd {

void ControlsHint::Start() {
    pad_ = Input::gamepadInUse();
    Show();
}

void ControlsHint::Update() {
    if (Input::gamepadInUse() == pad_) return;
    pad_ = !pad_;
    Show();
}

void ControlsHint::Show() {
    if (line) line->SetText(pad_ ? kPad : kKeys);
}

}  // namespace rd
