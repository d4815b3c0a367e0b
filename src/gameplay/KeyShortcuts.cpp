// KeyShortcuts: a key press becomes a click on the first button of its shortcut that a click
// would reach.
#include "gameplay/KeyShortcuts.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd {

namespace {

// On screen, pressable and not covered: a click at its centre lands on it or inside it.
bool Reachable(GameObject& object) {
    if (!object.activeInHierarchy()) return false;
    auto* button = object.GetComponent<Button>();
    if (!button || !button->IsInteractable()) return false;
    const UiSystem* ui = UiSystem::active();
    const auto* rect = object.GetComponent<RectTransform>();
    if (!ui || !rect) return true;  // no screen to cover it
    for (GameObject* hit = ui->layout().Raycast(rect->screenRect().center()); hit;) {
        if (hit == &object) return true;
        Transform* parent = hit->transform()->parent();
        hit = parent ? parent->gameObject() : nullptr;
    }
    return false;
}

// Clicks the first of buttons a click would reach.
void ClickFirstReachable(const std::vector<GameObject*>& buttons) {
    for (GameObject* object : buttons) {
        if (!object || !Reachable(*object)) continue;
        object->GetComponent<Button>()->onClick.Invoke();
        return;
    }
}

}  // namespace

void KeyShortcuts::Update() {
    for (const Shortcut& shortcut : shortcuts) {
        if (Input::GetKeyDown(shortcut.key)) ClickFirstReachable(shortcut.buttons);
    }
}

void KeyShortcuts::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) ClickFirstReachable(onFocusLost);
}

}  // namespace rd
