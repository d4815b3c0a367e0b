// EventSystem: finding handlers above the hit widget and following each pointer.
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/core/GameObject.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiLayout.hpp"

namespace rd {

namespace {

// The handler of type H on object, if an enabled component there has one.
template <class H>
H* HandlerOn(GameObject* object) {
    if (!object) return nullptr;
    // Components are tried in order and the first live, enabled one of type H wins, so a disabled
    // handler does not hide another further down the list.
    for (const auto& component : object->components()) {
        if (!component->alive()) continue;
        auto* handler = dynamic_cast<H*>(component.get());
        if (!handler) continue;
        // Only a Behaviour has an enabled switch; a handler that is some other kind of component
        // counts as soon as it is alive.
        if (const auto* behaviour = dynamic_cast<const Behaviour*>(component.get())) {
            if (!behaviour->enabled()) continue;
        }
        return handler;
    }
    return nullptr;
}

// The nearest object at or above from with a handler of type H.
template <class H>
GameObject* HandlerAbove(GameObject* from) {
    // The walk starts at the object itself and goes on past objects whose handler is disabled, so
    // their events reach the next handler up. A null start gives null.
    for (GameObject* object = from; object;) {
        if (HandlerOn<H>(object)) return object;
        Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

PointerEventData MakeEvent(int id, Vector2 position, Vector2 delta, Vector2 pressPosition,
                           GameObject* hit) {
    PointerEventData event;
    event.pointerId = id;
    event.position = position;
    event.delta = delta;
    event.pressPosition = pressPosition;
    event.hit = hit;
    return event;
}

}  // namespace

// The result points into presses_, so adding or removing a press makes it invalid; callers look
// the press up again after handlers have run.
EventSystem::Press* EventSystem::Find(int id) {
    for (Press& press : presses_) {
        if (press.id == id) return &press;
    }
    return nullptr;
}

GameObject* EventSystem::pressed(int pointerId) const {
    for (const Press& press : presses_) {
        if (press.id == pointerId) return press.down.get();
    }
    return nullptr;
}

// Each sample is taken as press or move, then as release, so a tap that goes down and up within
// one frame still gives a full click.
void EventSystem::Process(const PointerFrame& frame, const UiLayout& layout) {
    seen_.clear();
    for (const PointerSample& sample : frame.pointers) {
        seen_.push_back(sample.id);
        if (sample.down) {
            // A release we never heard of: end the old press quietly first.
            if (Press* stale = Find(sample.id)) Up(*stale, sample.position, layout, true);
            Down(sample, layout);
        } else if (Press* press = Find(sample.id)) {
            Move(*press, sample, layout);
        }
        if (sample.up) {
            if (Press* press = Find(sample.id)) Up(*press, sample.position, layout, false);
        }
    }
    // Pointers that vanished without a release (device gone) are let go without a click.
    for (std::size_t i = 0; i < presses_.size();) {
        // Up removes the entry from presses_, so the index moves on only when nothing was removed;
        // otherwise the next press would be skipped.
        Press& press = presses_[i];
        if (std::find(seen_.begin(), seen_.end(), press.id) == seen_.end()) {
            Up(press, press.lastPosition, layout, true);
        } else {
            ++i;
        }
    }
    // Typing is handed out after the presses, so it goes to the field that this frame's press
    // focused.
    FeedFocus(frame);
}

void EventSystem::Down(const PointerSample& sample, const UiLayout& layout) {
    GameObject* hit = layout.Raycast(sample.position);
    // Focus changes before the press is delivered, so a field being left ends its edit before the
    // pressed control acts.
    FocusFromPress(hit);
    Press press;
    press.id = sample.id;
    press.pressPosition = sample.position;
    press.lastPosition = sample.position;
    // The three targets are searched for separately and may be different objects: a button inside
    // a draggable list takes the press and the click while the list takes the drag.
    press.down = HandlerAbove<PointerDownHandler>(hit);
    press.click = HandlerAbove<PointerClickHandler>(hit);
    press.drag = HandlerAbove<DragHandler>(hit);
    // Stored before the handler is called, so pressed() already answers for this pointer inside
    // OnPointerDown.
    presses_.push_back(press);
    const PointerEventData event =
        MakeEvent(sample.id, sample.position, {0, 0}, sample.position, hit);
    if (auto* handler = HandlerOn<PointerDownHandler>(press.down.get())) {
        handler->OnPointerDown(event);
    }
    // The handler may have pressed or released other things; look the press up again.
    Press* stored = Find(sample.id);
    if (!stored) return;
    // Such a handler begins its drag on the press itself, and Move then skips the threshold and
    // reports even the smallest movement.
    if (auto* dragger = HandlerOn<DragHandler>(stored->drag.get());
        dragger && dragger->dragsAtOnce()) {
        stored->dragging = true;
        dragger->OnBeginDrag(event);
    }
}

void EventSystem::Move(Press& press, const PointerSample& sample, const UiLayout& layout) {
    const Vector2 delta = sample.position - press.lastPosition;
    if (delta == Vector2{0, 0}) return;
    // Updated even below the threshold, so each delta covers one step only. A press at x 100
    // moving to 106 is no drag yet; at 112 it is 12 pixels from the press, so the drag begins, and
    // its first OnDrag carries a delta of 6.
    press.lastPosition = sample.position;
    auto* dragger = HandlerOn<DragHandler>(press.drag.get());
    if (!dragger) return;
    const PointerEventData event = MakeEvent(press.id, sample.position, delta, press.pressPosition,
                                             layout.Raycast(sample.position));
    if (!press.dragging) {
        // Measured from where the press began, not from the last position, so a slow movement adds
        // up to a drag as well.
        if (Vector2::Distance(sample.position, press.pressPosition) < kDragThreshold) return;
        press.dragging = true;
        press.clickEligible = false;  // a drag is not a click
        dragger->OnBeginDrag(event);
    }
    dragger->OnDrag(event);
}

// Handlers hear of the end in a fixed order: end of drag, release, click. A cancelled press still
// gets the first two, with a null hit, but no click.
void EventSystem::Up(Press& pressRef, Vector2 position, const UiLayout& layout, bool cancelled) {
    // Copy and remove first: handlers may press or release again.
    const Press press = pressRef;
    std::erase_if(presses_, [&](const Press& p) { return p.id == press.id; });
    GameObject* hit = cancelled ? nullptr : layout.Raycast(position);
    const PointerEventData event =
        MakeEvent(press.id, position, position - press.lastPosition, press.pressPosition, hit);
    if (press.dragging) {
        if (auto* dragger = HandlerOn<DragHandler>(press.drag.get())) dragger->OnEndDrag(event);
    }
    // The release goes to whatever took the press, even if it was hidden meanwhile, so a held
    // control is always let go.
    if (auto* handler = HandlerOn<PointerUpHandler>(press.down.get())) handler->OnPointerUp(event);
    if (cancelled || !press.clickEligible || !press.click) return;
    // Handler objects are compared, not the widgets hit, so pressing a button's label and
    // releasing on its background is still a click.
    GameObject* clickNow = HandlerAbove<PointerClickHandler>(hit);
    if (clickNow && clickNow == press.click.get()) {
        if (auto* handler = HandlerOn<PointerClickHandler>(clickNow))
            handler->OnPointerClick(event);
    }
}

void EventSystem::FocusFromPress(GameObject* hit) {
    GameObject* target = HandlerAbove<FocusHandler>(hit);
    if (!target) {
        // On-screen keys type into the field that has the focus: a press on one keeps it.
        const auto* control = HandlerOn<Selectable>(HandlerAbove<Selectable>(hit));
        if (control && control->keepsTextFocus() && control->IsInteractable()) return;
    }
    if (target) {
        const auto* handler = HandlerOn<FocusHandler>(target);
        if (!handler->CanFocus()) target = nullptr;
    }
    if (target) {
        SetFocus(target);
    } else {
        ClearFocus();
    }
}

void EventSystem::SetFocus(GameObject* object) {
    if (object == focus_.get()) return;
    // The old holder is blurred before the new object is asked, so a null object or one that
    // refuses leaves nothing focused.
    ClearFocus();
    auto* handler = HandlerOn<FocusHandler>(object);
    if (!handler || !handler->CanFocus()) return;
    focus_ = object;
    handler->OnFocus();
}

void EventSystem::ClearFocus() {
    GameObject* old = focus_.get();
    // Emptied before OnBlur runs, so a handler that asks for the focus, or clears it again, finds
    // none and OnBlur is not repeated.
    focus_ = nullptr;
    if (auto* handler = HandlerOn<FocusHandler>(old)) handler->OnBlur();
}

void EventSystem::FeedFocus(const PointerFrame& frame) {
    GameObject* object = focus_.get();
    if (!object) return;
    auto* handler = HandlerOn<FocusHandler>(object);
    // A field that was disabled or hidden while focused gives up the keyboard here, even if
    // nothing was typed.
    if (!handler || !object->activeInHierarchy()) {
        ClearFocus();
        return;
    }
    const EditKeys& k = frame.keys;
    const bool anyKey = k.left || k.right || k.home || k.end || k.del;
    if (frame.typed.empty() && frame.pasted.empty() && !anyKey) return;
    // The handler returns false to end the edit, as an input field does on Enter.
    if (!handler->OnTextInput(frame.typed, frame.pasted, frame.keys)) ClearFocus();
}

}  // namespace rd
