// KeyShortcuts: keys that press the driving screen's own buttons (Space: siren, P: pause).
#pragma once

#include <vector>

#include "platform/core/Component.hpp"
#include "platform/input/KeyCode.hpp"

namespace rd {

// Each shortcut clicks the first of its buttons that is on screen and can be pressed, so a key
// does exactly what the button under a finger would: no game rule of its own.
class KeyShortcuts : public Behaviour {
  public:
    struct Shortcut {
        KeyCode key;
        std::vector<GameObject*> buttons;  // in order of preference
    };
    std::vector<Shortcut> shortcuts;

    void Update() override;
};

}  // namespace rd
