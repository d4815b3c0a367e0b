// Scrollbar: a 0..1 value shown by a handle whose length is the visible share of the content.
#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

class Scrollbar : public Selectable, public PointerDownHandler, public DragHandler {
  public:
    enum class Direction { LeftToRight, BottomToTop };

    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to 0..1; fires onValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    // The handle's share of the track, 0..1.
    float size() const { return size_; }
    void SetSize(float size);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);
    void SetHandleRect(RectTransform* handle);

    void Awake() override { ShowValue(); }
    void OnPointerDown(const PointerEventData& event) override;
    bool dragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override { OnDrag(event); }
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}

  private:
    void ShowValue();
    void FollowPointer(const PointerEventData& event);

    float value_ = 0;
    float size_ = 0.2f;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> handle_;
};

}  // namespace rd
