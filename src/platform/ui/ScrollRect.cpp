// ScrollRect: normalised positions from the content and viewport rects, and drag scrolling.
#include "platform/ui/ScrollRect.hpp"

#include "platform/math/Mathf.hpp"

namespace rd {

// Turns the content's place relative to the viewport into a fraction per axis and back. Reading
// and writing both work from freshly computed rects, so a position set earlier in the frame counts
// at once, without waiting for a layout pass. A drag converts pixels into a change of that
// fraction and goes through the same setter, which moves the content's anchored position and
// notifies listeners.
bool ScrollRect::Rects(Rect& view, Rect& content) const {
    const RectTransform* viewport = viewport_.get();
    const RectTransform* moving = content_.get();
    if (!viewport || !moving) return false;
    view = viewport->rect();
    // The content is laid out inside its parent, which is the viewport in a scroll view.
    const RectTransform* parent = moving->parentRect();
    const Rect parentRect = parent ? parent->rect() : view;
    content = moving->RectIn(parentRect);
    return true;
}

float ScrollRect::Position(int axis) const {
    Rect view, content;
    if (!Rects(view, content)) return 0;
    const float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    if (hidden <= 0) return 0;
    const float offset = axis == 0 ? view.x - content.x : view.y - content.y;
    // With a view 100 wide and content 300 wide, 200 is hidden; content starting 50 left of the
    // view gives 50 / 200 = 0.25.
    return Limited(offset / hidden);
}

float ScrollRect::Limited(float value) const {
    return movement_ == MovementType::Clamped ? Mathf::Clamp01(value) : value;
}

void ScrollRect::SetPosition(int axis, float value) {
    Rect view, content;
    if (!Rects(view, content)) return;
    const float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    if (hidden <= 0) return;
    // NaN is the one value unequal to itself; it becomes 0 here so that it cannot spread into the
    // anchored position.
    value = value == value ? Limited(value) : 0.0f;
    const float wanted = (axis == 0 ? view.x : view.y) - value * hidden;
    const float shift = wanted - (axis == 0 ? content.x : content.y);
    if (shift == 0) return;
    Vector2 position = content_->anchoredPosition();
    (axis == 0 ? position.x : position.y) += shift;
    content_->SetAnchoredPosition(position);
    onValueChanged.Invoke({horizontalNormalizedPosition(), verticalNormalizedPosition()});
}

void ScrollRect::OnDrag(const PointerEventData& event) {
    Rect view, content;
    if (!Rects(view, content)) return;
    // Pixels per canvas unit, as of the latest layout pass. At scale 2 with 200 units hidden, a 40
    // pixel drag changes the position by 40 / 2 / 200 = 0.1.
    const Vector2 scale = content_->pixelScale();
    // Dragging right shows what lies to the left: the position falls.
    if (horizontal_ && scale.x != 0) {
        const float hidden = content.width - view.width;
        if (hidden > 0)
            SetPosition(0, Mathf::Clamp01(Position(0) - event.delta.x / scale.x / hidden));
    }
    if (vertical_ && scale.y != 0) {
        const float hidden = content.height - view.height;
        if (hidden > 0)
            SetPosition(1, Mathf::Clamp01(Position(1) - event.delta.y / scale.y / hidden));
    }
}

}  // namespace rd
