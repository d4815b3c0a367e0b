// HoldToScroll: the step is taken while the position is still within the range.
#include "menus/HoldToScroll.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/ui/ScrollRect.hpp"

namespace rd {

// Scrolls a view while a button is held. Pointer events only set a flag on the button; the scroll
// system polls both buttons each frame and moves the view by scrollSpeed.
void ScrollButton::OnPointerDown(const PointerEventData&) {
    isDown = true;
}

void ScrollButton::OnPointerUp(const PointerEventData&) {
    isDown = false;
}

void ScrollViewSystem::Start() {
    _scrollRect = GetComponent<ScrollRect>();
}

void ScrollViewSystem::Update() {
    if (_leftButton && _leftButton->isDown) ScrollLeft();
    if (_rightButton && _rightButton->isDown) ScrollRight();
}

void ScrollViewSystem::ScrollLeft() {
    if (!_scrollRect) return;
    const float position = _scrollRect->horizontalNormalizedPosition();
    // The step is per frame, so 0.01 crosses the range in about 100 frames. From 0.005 it asks for
    // -0.005, and below 0 no further step is taken.
    if (position >= 0) _scrollRect->SetHorizontalNormalizedPosition(position - scrollSpeed);
}

void ScrollViewSystem::ScrollRight() {
    if (!_scrollRect) return;
    const float position = _scrollRect->horizontalNormalizedPosition();
    if (position <= 1) _scrollRect->SetHorizontalNormalizedPosition(position + scrollSpeed);
}

}  // namespace rd
