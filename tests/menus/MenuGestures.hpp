// MenuGestures: a player's tap on a menu button, found by its object path.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd::test {

// Finger down on the button's centre for one frame, up the next, as a touch makes it.
inline void TapButton(Engine& engine, ScriptedInput& script, const std::string& path) {
    GameObject* object = GameObject::Find(path);
    ASSERT_NE(object, nullptr) << path;
    engine.GetSystem<UiSystem>()->layout().Run();
    script.PointerDown(object->GetComponent<RectTransform>()->screenRect().center());
    engine.RunFrame(1.0 / 60.0);
    script.PointerUp();
    engine.RunFrame(1.0 / 60.0);
}

}  // namespace rd::test
