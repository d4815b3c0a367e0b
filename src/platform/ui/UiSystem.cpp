// UiSystem: the per-frame steps of the user interface and reading pointers from Input.
#include "platform/ui/UiSystem.hpp"

#include <memory>

#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Selectable.hpp"

namespace rd {

namespace {

// Stands in for a font when no interface is installed, or none was given; it holds no state.
FontMetrics& Approximate() {
    static ApproximateFontMetrics approximate;
    return approximate;
}

// The control a pointer over hit would press: the nearest one at or above it.
GameObject* HoveredControl(GameObject* hit) {
    for (GameObject* object = hit; object;) {
        if (object->GetComponent<Selectable>()) return object;
        Transform* parent = object->transform()->parent();
        object = parent ? parent->gameObject() : nullptr;
    }
    return nullptr;
}

}  // namespace

UiSystem::UiSystem(std::unique_ptr<FontMetrics> font)
    : font_(font ? std::move(font) : std::make_unique<ApproximateFontMetrics>()) {
    active_ = this;
}

FontMetrics& UiSystem::ActiveFont() {
    return active_ ? active_->font() : Approximate();
}

UiSystem::~UiSystem() {
    // An older instance destroyed after a newer one was created must not clear the newer one's
    // registration.
    if (active_ == this) active_ = nullptr;
}

void UiSystem::ReadInput(PointerFrame& frame) {
    frame.Clear();
    const Vector3 mouse = Input::mousePosition();
    PointerSample pointer;
    pointer.id = -1;
    pointer.position = {mouse.x, mouse.y};
    pointer.down = Input::GetMouseButtonDown(0);
    pointer.up = Input::GetMouseButtonUp(0);
    // The mouse is added unconditionally, so the list has an entry even without touches.
    frame.pointers.push_back(pointer);
    for (const Touch& touch : Input::touches()) {
        PointerSample finger;
        finger.id = touch.fingerId;
        finger.position = touch.position;
        // A finger in any other phase is reported with both down and up false.
        finger.down = touch.phase == TouchPhase::Began;
        finger.up = touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled;
        frame.pointers.push_back(finger);
    }
    frame.typed = Input::inputString();
    frame.pasted = Input::pastedString();
    frame.keys.left = Input::GetKeyDown(KeyCode::LeftArrow);
    frame.keys.right = Input::GetKeyDown(KeyCode::RightArrow);
    frame.keys.home = Input::GetKeyDown(KeyCode::Home);
    frame.keys.end = Input::GetKeyDown(KeyCode::End);
    frame.keys.del = Input::GetKeyDown(KeyCode::Delete);
}

void UiSystem::Dispatch(const PointerFrame& frame) {
    // Process receives layout_, so the rects have to be current first.
    layout_.Run();
    events_.Process(frame, layout_);
}

void UiSystem::BeginFrame() {
    ReadInput(frame_);
    Dispatch(frame_);
    navigator_.Process(navigator_.ReadInput(events_), layout_, events_);
}

const UiDrawList& UiSystem::BuildDrawList() {
    layout_.Run();  // the frame's behaviours may have moved, shown or hidden things since
    UiHighlights highlights;
    // Looked up again only while the mouse moves or rests on a control, so a still mouse over
    // nothing costs nothing.
    const Vector3 mouse3 = Input::mousePosition();
    const Vector2 mouse{mouse3.x, mouse3.y};
    if (mouse != lastMouse_ || hovered_) {
        hovered_ = HoveredControl(layout_.Raycast(mouse));
        lastMouse_ = mouse;
    }
    highlights.hovered = hovered_.get();
    highlights.focused = navigator_.shown();
    layout_.BuildDrawList(drawList_, highlights);
    return drawList_;
}

UiSystem* InstallUi(Engine& engine, std::unique_ptr<FontMetrics> font) {
    if (!engine.GetSystem<InputSystem>()) {
        // Installed first, the UI would see each frame's input one frame late.
        Debug::LogWarning("[ui] installed before the input system: pointer events lag a frame");
    }
    if (UiSystem* existing = engine.GetSystem<UiSystem>()) return existing;
    return engine.AddSystem(std::make_unique<UiSystem>(std::move(font)));
}

}  // namespace rd
