// Scrollbar: the handle placement and following the pointer.
#include "platform/ui/Scrollbar.hpp"

#include "platform/math/Mathf.hpp"

namespace rd {

// Keeps a value and a handle size, both within 0..1, and shows them by moving the handle's anchors
// along the track. Presses and drags run the same mapping backwards, from pointer to value, and
// end in this setter, which notifies only when the stored value differs after clamping.
void Scrollbar::SetValue(float value) {
    const float before = value_;
    SetValueWithoutNotify(value);
    if (value_ != before) onValueChanged.Invoke(value_);
}

void Scrollbar::SetValueWithoutNotify(float value) {
    value_ = value == value ? Mathf::Clamp01(value) : 0.0f;
    ShowValue();
}

void Scrollbar::SetSize(float size) {
    size_ = size == size ? Mathf::Clamp01(size) : 0.0f;
    ShowValue();
}

void Scrollbar::SetDirection(Direction direction) {
    direction_ = direction;
    ShowValue();
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
    handle_ = handle;
    ShowValue();
}

void Scrollbar::ShowValue() {
    RectTransform* handle = handle_.get();
    if (!handle) return;
    // The handle's start covers only the track it leaves free: value 0.5 with size 0.2 starts at
    // 0.4 and ends at 0.6, and value 1 ends exactly at 1.
    const float start = value_ * (1 - size_);
    if (direction_ == Direction::LeftToRight) {
        handle->SetAnchors({start, 0}, {start + size_, 1});
    } else {
        handle->SetAnchors({0, start}, {1, start + size_});
    }
}

void Scrollbar::FollowPointer(const PointerEventData& event) {
    if (!IsInteractable()) return;
    const RectTransform* rt = rectTransform();
    if (!rt) return;
    const Vector2 at = rt->FractionAt(event.position);
    const float along = direction_ == Direction::LeftToRight ? at.x : at.y;
    // The handle's centre follows the pointer.
    const float travel = 1 - size_;
    // Undoes the mapping in ShowValue: a pointer at 0.5 with size 0.2 gives (0.5 - 0.1) / 0.8 =
    // 0.5. A handle filling the track has no travel, so the value is 0 rather than a division by
    // zero.
    SetValue(travel > 0 ? (along - size_ * 0.5f) / travel : 0.0f);
}

void Scrollbar::OnPointerDown(const PointerEventData& event) {
    FollowPointer(event);
}
void Scrollbar::OnDrag(const PointerEventData& event) {
    FollowPointer(event);
}

}  // namespace rd
