// UiTestFixture: a fresh engine with scripted input and the user interface, and player gestures.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"

namespace rd::test {

class UiTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    // Texts are measured with the system's font unless the test plugs in another.
    explicit UiTest(std::unique_ptr<FontMetrics> font = OpenSystemFont()) {
        Screen::SetSize(1280, 720);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallInput(*engine, std::move(source));
        ui = InstallUi(*engine, std::move(font));
    }

    // Builds the scene and runs the frame that loads it.
    void Build(std::function<void()> builder) {
        SceneManager::Register("UiTest", std::move(builder));
        ASSERT_TRUE(SceneManager::LoadScene("UiTest"));
        Frame();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }

    // Where the object is on screen now (a fresh layout pass), in pixels.
    Rect ScreenRectOf(GameObject* object) {
        ui->layout().Run();
        return object->GetComponent<RectTransform>()->screenRect();
    }
    Vector2 CentreOf(GameObject* object) { return ScreenRectOf(object).center(); }

    // Gestures as a player makes them: one frame per step.
    void PressAt(Vector2 point) {
        script->PointerDown(point);
        Frame();
    }
    void MoveTo(Vector2 point) {
        script->PointerMove(point);
        Frame();
    }
    void Release() {
        script->PointerUp();
        Frame();
    }
    void Click(GameObject* object) {
        ASSERT_NE(object, nullptr);
        PressAt(CentreOf(object));
        Release();
    }
    void Click(const std::string& path) { Click(GameObject::Find(path)); }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* script = nullptr;
    UiSystem* ui = nullptr;
};

}  // namespace rd::test
