// Slider: a value between a minimum and a maximum, set by dragging along it.
#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

// Left to right. The fill rect's right anchor and the handle's anchors follow the value.
class Slider : public Selectable, public PointerDownHandler, public DragHandler {
  public:
    UiEvent<float> onValueChanged;

    float value() const { return value_; }
    // Clamped to the range (and rounded with wholeNumbers); fires onValueChanged on a change.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool whole);
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    void SetFillRect(RectTransform* fill);
    void SetHandleRect(RectTransform* handle);

    void Awake() override { ShowValue(); }
    void OnPointerDown(const PointerEventData& event) override;
    bool dragsAtOnce() const override { return true; }
    void OnBeginDrag(const PointerEventData& event) override { OnDrag(event); }
    void OnDrag(const PointerEventData& event) override;
    void OnEndDrag(const PointerEventData&) override {}

  private:
    float Constrain(float value) const;
    void ShowValue();
    void FollowPointer(const PointerEventData& event);

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
};

}  // namespace rd
