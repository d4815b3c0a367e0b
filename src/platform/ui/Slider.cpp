// Slider: value constraints, the fill and handle, and following the pointer.
#include "platform/ui/Slider.hpp"

#include <cmath>

#include "platform/math/Mathf.hpp"

namespace rd {

// Holds a value within a range and mirrors it in the anchors of a fill and a handle. Values from
// code, from a changed range and from the pointer all pass through this constraint before they are
// stored and shown. The pointer's fraction along the slider is first mapped onto the range.
float Slider::Constrain(float value) const {
    if (value != value) value = min_;  // NaN from a bad setting
    value = Mathf::Clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Slider::SetValueWithoutNotify(float value) {
    value_ = Constrain(value);
    ShowValue();
}

void Slider::SetRange(float min, float max) {
    min_ = min;
    // A maximum below the minimum collapses the range to the minimum. Setting the current value
    // again then pulls it into the new range: 5 in a range of 0 to 3 becomes 3 and fires
    // onValueChanged.
    max_ = max < min ? min : max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool whole) {
    wholeNumbers_ = whole;
    SetValue(value_);
}

float Slider::normalizedValue() const {
    // An empty range reads as 0, which avoids dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(Mathf::Lerp(min_, max_, fraction));
}

void Slider::SetFillRect(RectTransform* fill) {
    fill_ = fill;
    ShowValue();
}

void Slider::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    ShowValue();
}

void Slider::ShowValue() {
    const float n = normalizedValue();
    if (RectTransform* fill = fill_.get()) fill->SetAnchors({0, 0}, {n, 1});
    // Both x anchors coincide, so the handle's width comes from its sizeDelta alone.
    if (RectTransform* handle = handle_.get()) handle->SetAnchors({n, 0}, {n, 1});
}

void Slider::FollowPointer(const PointerEventData& event) {
    if (!IsInteractable()) return;
    if (const RectTransform* rt = rectTransform()) {
        SetNormalizedValue(rt->FractionAt(event.position).x);
    }
}

void Slider::OnPointerDown(const PointerEventData& event) {
    FollowPointer(event);
}
void Slider::OnDrag(const PointerEventData& event) {
    FollowPointer(event);
}

}  // namespace rd
