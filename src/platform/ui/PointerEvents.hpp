// PointerEvents: what a pointer event carries, and the handler interfaces widgets implement.
#pragma once

#include <string>

#include "platform/math/Vector2.hpp"

namespace rd {

class GameObject;

struct PointerEventData {
    int pointerId = 0;          // -1 the mouse, else a finger id
    Vector2 position;           // screen pixels from the bottom-left corner
    Vector2 delta;              // movement since the previous frame, in pixels
    Vector2 pressPosition;      // where the pointer went down
    GameObject* hit = nullptr;  // what lies under the pointer now (null: nothing)
};

// A component (widget or game behaviour) implements any of these; the event system sends each
// event to the nearest object at or above the hit graphic that has a handler for it.
class PointerDownHandler {
  public:
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& event) = 0;
};

// Sent to the object that took the press, wherever the pointer is released.
class PointerUpHandler {
  public:
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& event) = 0;
};

// Sent when the pointer is released over the same handler it was pressed on, without a drag.
class PointerClickHandler {
  public:
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& event) = 0;
};

// A drag begins once a pressed pointer has moved past the drag threshold, or at once for a
// handler whose dragsAtOnce() is true (sliders follow the finger from the first pixel).
class DragHandler {
  public:
    virtual ~DragHandler() = default;
    virtual bool dragsAtOnce() const { return false; }
    virtual void OnBeginDrag(const PointerEventData& event) = 0;
    virtual void OnDrag(const PointerEventData& event) = 0;
    virtual void OnEndDrag(const PointerEventData& event) = 0;
};

// Navigation keys pressed this frame, for the focused text field.
struct EditKeys {
    bool left = false;
    bool right = false;
    bool home = false;
    bool end = false;
    bool del = false;
};

// Keyboard focus: a press on a focusable widget focuses it; a press anywhere else, or the
// widget going inactive, takes the focus away.
class FocusHandler {
  public:
    virtual ~FocusHandler() = default;
    virtual bool CanFocus() const { return true; }
    virtual void OnFocus() = 0;
    virtual void OnBlur() = 0;
    // Typed text ('\b' backspace, '\n' return) and pasted text of this frame; false gives up
    // the focus (after a submit).
    virtual bool OnTextInput(const std::string& typed, const std::string& pasted,
                             const EditKeys& keys) = 0;
};

}  // namespace rd
