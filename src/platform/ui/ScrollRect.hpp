// ScrollRect: a scroll view: content larger than its viewport, moved by dragging or by code.
#pragma once

#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// The viewport (usually a child carrying a Mask) shows part of the content (its child). The
// normalised positions are 0 with the content's left (bottom) edge at the viewport's, 1 with
// its right (top) edge there; they read 0 when the content fits. A Clamped view keeps them
// within 0..1; an Unrestricted one lets code step a little past either end (hold-to-scroll
// buttons overshoot by a step), while a drag still stops at the ends.
class ScrollRect : public Behaviour, public DragHandler {
  public:
    enum class MovementType { Clamped, Unrestricted };

    UiEvent<Vector2> onValueChanged;

    MovementType movementType() const { return movement_; }
    void SetMovementType(MovementType type) { movement_ = type; }

    RectTransform* content() const { return content_.get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    RectTransform* viewport() const { return viewport_.get(); }
    void SetViewport(RectTransform* viewport) { viewport_ = viewport; }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }

    float horizontalNormalizedPosition() const { return Position(0); }
    void SetHorizontalNormalizedPosition(float value) { SetPosition(0, value); }
    float verticalNormalizedPosition() const { return Position(1); }
    void SetVerticalNormalizedPosition(float value) { SetPosition(1, value); }

    void OnBeginDrag(const PointerEventData&) override {}
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}

  private:
    // axis 0: horizontal, 1: vertical. The content and viewport rects in the viewport's space.
    bool Rects(Rect& view, Rect& content) const;
    float Position(int axis) const;
    float Limited(float value) const;
    void SetPosition(int axis, float value);

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = false;
    MovementType movement_ = MovementType::Clamped;
};

}  // namespace rd
