// FocusNavigator: reading the navigation keys, choosing the next control and pressing it.
#include "platform/ui/FocusNavigator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/PointerEvents.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiLayout.hpp"

namespace rd {

namespace {

using Move = NavInput::Move;

// The keys of each move; those marked typing are letters, Space or caret keys a focused text
// field takes for itself.
struct NavKey {
    KeyCode key;
    Move move;
    bool typing;
};
constexpr NavKey kMoveKeys[] = {
    {KeyCode::UpArrow, Move::Up, false},    {KeyCode::W, Move::Up, true},
    {KeyCode::DpadUp, Move::Up, false},     {KeyCode::DownArrow, Move::Down, false},
    {KeyCode::S, Move::Down, true},         {KeyCode::DpadDown, Move::Down, false},
    {KeyCode::LeftArrow, Move::Left, true}, {KeyCode::A, Move::Left, true},
    {KeyCode::DpadLeft, Move::Left, false}, {KeyCode::RightArrow, Move::Right, true},
    {KeyCode::D, Move::Right, true},        {KeyCode::DpadRight, Move::Right, false},
};
// Space also stands for the pad's south button, which presses even while a field types.
constexpr NavKey kSubmitKeys[] = {{KeyCode::Return, Move::None, true},
                                  {KeyCode::Space, Move::None, true},
                                  {KeyCode::JoystickButton0, Move::None, false}};

Vector2 DirectionOf(Move move) {
    switch (move) {
        case Move::Up:
            return {0, 1};
        case Move::Down:
            return {0, -1};
        case Move::Left:
            return {-1, 0};
        case Move::Right:
            return {1, 0};
        default:
            return {0, 0};
    }
}

Move StickMove(Vector2 stick) {
    const float push = FocusNavigator::kStickPush;
    if (std::abs(stick.x) >= std::abs(stick.y)) {
        if (stick.x >= push) return Move::Right;
        if (stick.x <= -push) return Move::Left;
    } else {
        if (stick.y >= push) return Move::Up;
        if (stick.y <= -push) return Move::Down;
    }
    return Move::None;
}

const Rect& RectOf(const Selectable& control) {
    return control.GetComponent<RectTransform>()->screenRect();
}

// The topmost active modal canvas, or null.
const GameObject* ModalCanvas() {
    const Canvas* top = nullptr;
    for (const Canvas* canvas : Canvas::all()) {
        if (!canvas->modal() || !canvas->gameObject()->activeInHierarchy()) continue;
        if (!top || canvas->sortingOrder() >= top->sortingOrder()) top = canvas;
    }
    return top ? top->gameObject() : nullptr;
}

bool IsUnder(const GameObject* object, const GameObject* root) {
    for (const Transform* t = object->transform(); t; t = t->parent()) {
        if (t->gameObject() == root) return true;
    }
    return false;
}

}  // namespace

NavInput FocusNavigator::ReadInput(const EventSystem& events) {
    NavInput input;
    const bool typing = events.focused() != nullptr;
    for (const NavKey& k : kMoveKeys) {
        if (!Input::GetKeyDown(k.key) || (typing && k.typing)) continue;
        if (input.move == Move::None) input.move = k.move;
        input.keys.push_back(k.key);
    }
    if (Input::GetKeyDown(KeyCode::Tab)) {
        const bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        input.move = shift ? Move::Previous : Move::Next;
        input.keys.push_back(KeyCode::Tab);
    }
    // The stick moves once per push, when it leaves the middle.
    const Move stick = StickMove(Input::gamepadStick());
    if (stick != Move::None && stick != stickMove_ && input.move == Move::None) input.move = stick;
    stickMove_ = stick;
    for (const NavKey& k : kSubmitKeys) {
        if (!Input::GetKeyDown(k.key) || (typing && k.typing)) continue;
        input.submit = true;
        input.keys.push_back(k.key);
    }
    input.back = Input::GetKeyDown(KeyCode::Escape);
    input.stepPrevious = Input::GetKeyDown(KeyCode::JoystickButton4);
    input.stepNext = Input::GetKeyDown(KeyCode::JoystickButton5);
    if (input.stepPrevious) input.keys.push_back(KeyCode::JoystickButton4);
    if (input.stepNext) input.keys.push_back(KeyCode::JoystickButton5);
    input.pointerPressed = Input::GetMouseButtonDown(0) || Input::GetMouseButtonDown(1);
    for (const Touch& touch : Input::touches()) {
        if (touch.phase == TouchPhase::Began) input.pointerPressed = true;
    }
    return input;
}

// Whether the focus may land on the control now: navigable, answering and reachable by a click.
bool FocusNavigator::Eligible(const Selectable& control, const UiLayout& layout,
                              const GameObject* within) {
    const GameObject* object = control.gameObject();
    const auto* rt = control.GetComponent<RectTransform>();
    if (!rt || !control.navigable() || !control.IsInteractable()) return false;
    if (within && !IsUnder(object, within)) return false;
    return rt->alpha() > 0 && layout.ClickReaches(*object);
}

// The focus shown, nothing asked: it stays, unless its control went or a new main one came.
bool FocusNavigator::Unchanged(const UiLayout& layout) const {
    const auto* here = current_ ? current_->GetComponent<Selectable>() : nullptr;
    if (!here || !Eligible(*here, layout, nullptr)) return false;
    const GameObject* marked = nullptr;
    for (RectTransform* rt : layout.controls()) {
        const Selectable* control = rt->selectable();
        if (!control->isMain() || !Eligible(*control, layout, nullptr)) continue;
        marked = rt->gameObject();
        break;
    }
    return marked == lastMain_.get();
}

void FocusNavigator::FindCandidates(const UiLayout& layout, const GameObject* within) {
    candidates_.clear();
    for (RectTransform* rt : layout.controls()) {
        Selectable* control = rt->selectable();
        if (Eligible(*control, layout, within)) candidates_.push_back(control);
    }
    // Rows top to bottom (screen y grows upwards), a row being the controls whose centres lie
    // within a small band of the row's first; each row left to right.
    constexpr float kRowBand = 24;
    std::stable_sort(candidates_.begin(), candidates_.end(),
                     [](const Selectable* a, const Selectable* b) {
                         return RectOf(*a).center().y > RectOf(*b).center().y;
                     });
    for (auto row = candidates_.begin(); row != candidates_.end();) {
        const float top = RectOf(**row).center().y;
        auto end = std::find_if(row, candidates_.end(), [top](const Selectable* c) {
            return top - RectOf(*c).center().y > kRowBand;
        });
        std::stable_sort(row, end, [](const Selectable* a, const Selectable* b) {
            return RectOf(*a).center().x < RectOf(*b).center().x;
        });
        row = end;
    }
    // Controls with a tab order take the places of their kind in that order.
    std::vector<Selectable*> ordered;
    for (Selectable* c : candidates_) {
        if (c->tabOrder() > 0) ordered.push_back(c);
    }
    std::stable_sort(ordered.begin(), ordered.end(), [](const Selectable* a, const Selectable* b) {
        return a->tabOrder() < b->tabOrder();
    });
    auto next = ordered.begin();
    for (Selectable*& c : candidates_) {
        if (c->tabOrder() > 0) c = *next++;
    }
}

bool FocusNavigator::Contains(const GameObject* object) const {
    return object && std::any_of(candidates_.begin(), candidates_.end(),
                                 [object](auto* c) { return c->gameObject() == object; });
}

Selectable* FocusNavigator::Main() const {
    for (Selectable* control : candidates_) {
        if (control->isMain()) return control;
    }
    return candidates_.empty() ? nullptr : candidates_.front();
}

// The nearest control whose centre lies ahead in direction; controls in line with this one
// (overlapping across the direction) win over those off to the side.
Selectable* FocusNavigator::Toward(const Selectable& from, Vector2 direction) const {
    const Rect& here = RectOf(from);
    const Vector2 centre = here.center();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* control : candidates_) {
        if (control == &from) continue;
        const Rect& there = RectOf(*control);
        const Vector2 offset = there.center() - centre;
        const float along = offset.x * direction.x + offset.y * direction.y;
        if (along <= 1) continue;
        const bool sideways = direction.x != 0;
        const bool inLine = sideways ? there.y < here.yMax() && here.y < there.yMax()
                                     : there.x < here.xMax() && here.x < there.xMax();
        // Sideways distance counts little for controls in line (the nearest above wins) and
        // much for those off to the side.
        const float across = std::abs(sideways ? offset.y : offset.x);
        const float score = along + (inLine ? 0.5f : 3) * across;
        if (!best || score < bestScore) {
            best = control;
            bestScore = score;
        }
    }
    return best;
}

Selectable* FocusNavigator::InTabOrder(const Selectable& from, int step) const {
    const auto at = std::find(candidates_.begin(), candidates_.end(), &from);
    if (at == candidates_.end() || candidates_.empty()) return Main();
    const int count = static_cast<int>(candidates_.size());
    const int index = static_cast<int>(at - candidates_.begin());
    return candidates_[static_cast<std::size_t>(((index + step) % count + count) % count)];
}

Selectable* FocusNavigator::Stepper(bool next) const {
    const NavStep wanted = next ? NavStep::Next : NavStep::Previous;
    for (Selectable* control : candidates_) {
        if (control->step() == wanted) return control;
    }
    return nullptr;
}

void FocusNavigator::Press(Selectable& control, EventSystem& events) {
    GameObject* object = control.gameObject();
    if (dynamic_cast<FocusHandler*>(&control)) {
        events.SetFocus(object);
        return;
    }
    auto* clickable = dynamic_cast<PointerClickHandler*>(&control);
    if (!clickable) return;
    PointerEventData event;
    event.pointerId = -1;
    event.position = RectOf(control).center();
    event.pressPosition = event.position;
    event.hit = object;
    clickable->OnPointerClick(event);
}

void FocusNavigator::Consume(const std::vector<KeyCode>& keys) {
    InputSystem* input = InputSystem::active();
    if (!input) return;
    for (KeyCode key : keys)
        input->ConsumeKey(key);
}

void FocusNavigator::Process(const NavInput& input, const UiLayout& layout, EventSystem& events) {
    if (input.pointerPressed) {
        // The focus hides; when it shows again it starts from the control clicked.
        visible_ = false;
        GameObject* pressed = events.pressed(-1);
        const auto* control = pressed ? pressed->GetComponent<Selectable>() : nullptr;
        if (control && control->navigable()) current_ = pressed;
    }
    const GameObject* modal = ModalCanvas();
    const bool asked = input.move != Move::None || input.submit || input.stepPrevious ||
                       input.stepNext || input.back;
    // Nothing to do and nothing shown, or nothing to do and the screen as it was: the frame
    // costs (next to) nothing.
    if (!asked && !modal && !input.pointerPressed && (!visible_ || Unchanged(layout))) {
        candidates_.clear();
        emptyFor_ = 0;
        return;
    }
    FindCandidates(layout, modal);
    emptyFor_ = candidates_.empty() ? emptyFor_ + Time::unscaledDeltaTime() : 0;
    if (emptyFor_ > kHideAfterSeconds) visible_ = false;
    if (!Contains(current_.get())) current_ = nullptr;
    // A new screen came up (a main control that was not there before), or the one under the
    // focus went: the focus goes to the screen's main control.
    Selectable* main = Main();
    GameObject* marked = main && main->isMain() ? main->gameObject() : nullptr;
    // (A click picks the control itself.)
    if (marked && marked != lastMain_.get() && !input.pointerPressed) current_ = marked;
    lastMain_ = marked;
    if (visible_ && !current_ && main) current_ = main->gameObject();

    // A modal canvas keeps every key from the screens behind it.
    if (modal) Consume(input.keys);
    // The back key presses the screen's cancel control (the advertisement's close, a popup's
    // CANCEL) where one is on screen; otherwise it is the game's.
    if (input.back) {
        const auto cancel = std::find_if(candidates_.begin(), candidates_.end(),
                                         [](const Selectable* c) { return c->isCancel(); });
        if (modal || cancel != candidates_.end()) Consume({KeyCode::Escape});
        if (cancel != candidates_.end()) {
            Press(**cancel, events);
            return;
        }
    }
    if (candidates_.empty()) return;

    const bool sideways = input.move == Move::Left || input.move == Move::Right;
    if (input.stepPrevious || input.stepNext || sideways) {
        const bool next = input.stepNext || input.move == Move::Right;
        if (Selectable* stepper = Stepper(next)) {
            Consume(input.keys);
            Press(*stepper, events);
            return;
        }
    }
    Selectable* here = current_ ? current_->GetComponent<Selectable>() : nullptr;
    if (input.move != Move::None) {
        Consume(input.keys);
        if (!visible_ || !here) {
            // The first key shows where the focus is; it does not move it yet.
            visible_ = true;
            Selectable* first = here ? here : main;
            current_ = first ? first->gameObject() : nullptr;
            return;
        }
        Selectable* next = nullptr;
        if (input.move == Move::Next || input.move == Move::Previous) {
            next = InTabOrder(*here, input.move == Move::Next ? 1 : -1);
        } else {
            next = Toward(*here, DirectionOf(input.move));
        }
        if (next) current_ = next->gameObject();
        return;
    }
    if (input.submit) {
        if (!visible_ || !here) {
            // A first press only shows the focus, on the main control; the key is left to the
            // screen's own shortcuts (Return starts a run), so a siren key tapped as a run ends
            // never leaves its result unseen.
            visible_ = true;
            Selectable* first = here ? here : main;
            current_ = first ? first->gameObject() : nullptr;
            return;
        }
        Consume(input.keys);
        Press(*here, events);
    }
}

}  // namespace rd
