// EngineFixture: a fresh engine per test, a scene to build into, and a behaviour that records.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rd::test {

// Every hook it receives, as "label.Hook", in one shared journal.
class Recorder : public Behaviour {
  public:
    Recorder(std::string label, std::vector<std::string>* journal)
        : label(std::move(label)), journal(journal) {}

    std::string label;
    std::vector<std::string>* journal = nullptr;
    std::function<void(Recorder&)> onUpdate;  // optional extra work inside Update

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate(*this);
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }
    void OnApplicationQuit() override { Note("OnApplicationQuit"); }
    void OnApplicationFocus(bool hasFocus) override {
        Note(hasFocus ? "OnApplicationFocus(true)" : "OnApplicationFocus(false)");
    }

  private:
    void Note(const char* hook) {
        if (journal) journal->push_back(label + "." + hook);
    }
};

class EngineFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    std::vector<std::string> journal;  // declared first: the engine's teardown still writes to it
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(7);

    // Builds a scene named "Test" from the builder and runs the frame that loads it.
    void LoadScene(std::function<void()> builder, const std::string& name = "Test") {
        SceneManager::Register(name, std::move(builder));
        ASSERT_TRUE(SceneManager::LoadScene(name));
        Frame();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }

    Recorder* AddRecorder(GameObject* object, const std::string& label) {
        return object->AddComponent<Recorder>(label, &journal);
    }

    // The journal since the last call, without the per-frame hooks unless asked for.
    std::vector<std::string> Take(bool withFrameHooks = false) {
        std::vector<std::string> taken;
        for (auto& line : journal) {
            const bool frameHook = line.ends_with(".Update") || line.ends_with(".LateUpdate") ||
                                   line.ends_with(".FixedUpdate");
            if (withFrameHooks || !frameHook) taken.push_back(line);
        }
        journal.clear();
        return taken;
    }
};

using Lines = std::vector<std::string>;

}  // namespace rd::test
