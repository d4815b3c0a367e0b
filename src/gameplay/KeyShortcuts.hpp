// KeyShortcuts: keys that press the driving screen's own buttons (Space: siren, P: pause), and
// the window's focus loss that presses pause.
#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/input/KeyCode.hpp"

namespace rd {

// Each shortcut clicks the first of its buttons that is on screen, can be pressed and is not
// covered by a panel in front, so a key does exactly what a finger on that button would: no
// game rule of its own.
class KeyShortcuts : public Behaviour {
  public:
    struct Shortcut {
        KeyCode key;
        std::vector<GameObject*> buttons;  // in order of preference
    };
    std::vector<Shortcut> shortcuts;
    // Clicked, the first reachable one, when the window loses focus or is minimised: a run
    // must not go on while the player looks elsewhere.
    std::vector<GameObject*> onFocusLost;

    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
};

}  // namespace rd
