// HoldToScroll: buttons that scroll a scroll view for as long as they are held.
#pragma once

#include "platform/core/Component.hpp"
#include "platform/ui/PointerEvents.hpp"

namespace rd {

class ScrollRect;

// On an arrow image beside a scroll view: down while a pointer presses it.
class ScrollButton : public Behaviour, public PointerDownHandler, public PointerUpHandler {
  public:
    bool isDown = false;

    void OnPointerDown(const PointerEventData& event) override;
    void OnPointerUp(const PointerEventData& event) override;
};

// On the scroll view itself: each frame a held button moves it one step, until it has gone a
// step past the end.
class ScrollViewSystem : public Behaviour {
  public:
    ScrollRect* _scrollRect = nullptr;  // found at the start
    ScrollButton* _leftButton = nullptr;
    ScrollButton* _rightButton = nullptr;
    float scrollSpeed = 0.01f;

    void Start() override;
    void Update() override;
    void ScrollLeft();
    void ScrollRight();
};

}  // namespace rd
