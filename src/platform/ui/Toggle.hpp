// Toggle: an on/off control (music, sound) whose check mark shows while it is on.
#pragma once

#include "platform/core/Ref.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiEvent.hpp"

namespace rd {

class Toggle : public Selectable, public PointerClickHandler {
  public:
    UiEvent<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    // Fires onValueChanged when the state changes.
    void SetIsOn(bool on);
    // For code that shows a stored setting: changes the state and the mark, fires nothing.
    void SetIsOnWithoutNotify(bool on);

    // The mark enabled while the toggle is on; may be null.
    Graphic* graphic() const { return graphic_.get(); }
    void SetGraphic(Graphic* mark);

    void Awake() override { ShowState(); }
    void OnPointerClick(const PointerEventData& event) override;

  private:
    void ShowState();

    bool isOn_ = false;
    Ref<Graphic> graphic_;
};

}  // namespace rd
