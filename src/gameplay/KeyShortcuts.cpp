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
    if (!ui || !object.GetComponent<RectTransform>()) return true;  // no screen to cover it
    return ui->layout().ClickReaches(object);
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
