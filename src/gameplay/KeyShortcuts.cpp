// KeyShortcuts: a key press becomes a click on the first live button of its shortcut.
#include "gameplay/KeyShortcuts.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Button.hpp"

namespace rd {

void KeyShortcuts::Update() {
    for (const Shortcut& shortcut : shortcuts) {
        if (!Input::GetKeyDown(shortcut.key)) continue;
        for (GameObject* object : shortcut.buttons) {
            if (!object || !object->activeInHierarchy()) continue;
            auto* button = object->GetComponent<Button>();
            if (!button || !button->IsInteractable()) continue;
            button->onClick.Invoke();
            break;
        }
    }
}

}  // namespace rd
