// SignInFixture: the real sign-in scene on a fresh engine, with fake services, scripted input,
// a stand-in menu scene to be sent to, and the player's gestures.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "FreshGame.hpp"
#include "MenuGestures.hpp"
#include "online/FirebaseDatabaseLoadData.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/services/common/OnlineServices.hpp"
#include "platform/services/fakes/FakeServices.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/SignInScene.hpp"

namespace rd::test {

// Builds a sign-in scene whose outside world the test controls. The constructor moves scripted
// input and fake services into the engine and keeps raw pointers to them, so a test sets an answer
// through a pointer, gestures with Tap, advances with Frame, then reads the outcome through Shown,
// Label, SceneName and the captured log. Answers that affect start-up must be set before Open.
// Time scale, the load flag and the log capture are static state, so the constructor resets them
// for each test.
class SignInFixture : public ::testing::Test, FreshGame {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    SignInFixture() {
        Screen::SetSize(1280, 720);
        Time::SetTimeScale(1);
        FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase = false;
        auto source = std::make_unique<ScriptedInput>();
        // Taken before the move below, which empties source; moving a unique_ptr does not relocate
        // the object, so script stays valid afterwards.
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        OnlineServices services;
        services.social = std::make_unique<FakeSocialLogin>();
        services.auth = std::make_unique<FakeCloudAuth>();
        services.database = std::make_unique<FakeCloudDatabase>();
        // The casts need no check because the three objects were created with these exact types
        // just above. They must come before the move into InstallServices, which leaves the
        // pointers in services null.
        social = static_cast<FakeSocialLogin*>(services.social.get());
        auth = static_cast<FakeCloudAuth*>(services.auth.get());
        database = static_cast<FakeCloudDatabase*>(services.database.get());
        InstallServices(*engine, std::move(services));
        SceneManager::Register(kSignInScene, BuildSignInScene);
        SceneManager::Register("GameUi", [] { GameObject::Create("MenuStandIn"); });
        Debug::ClearCapture();
    }
    ~SignInFixture() override {
        // Runs while the engine member still exists, since members are destroyed after this body.
        auth->Drain();
        // A test may end with the game stopped, and the scale would outlive the fixture.
        Time::SetTimeScale(1);
    }

    // The screen as the program opens it.
    void Open() {
        SceneManager::LoadScene(kSignInScene);
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
    void Tap(const std::string& path) { TapButton(*engine, *script, path); }
    bool Shown(const std::string& path) const {
        GameObject* object = GameObject::Find(path);
        return object && object->activeInHierarchy();
    }
    // A missing object or one without a Text gives a marker with its path, so a failed comparison
    // names the label instead of dereferencing null.
    std::string Label(const std::string& path) const {
        GameObject* object = GameObject::Find(path);
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text()
                                                      : "<missing " + path + ">";
    }
    std::string SceneName() const {
        return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "";
    }
    static int LinesWith(const std::string& text) {
        const auto lines = Debug::CapturedLines();
        return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const auto& line) {
            return line.text.find(text) != std::string::npos;
        }));
    }
    static int LinesAt(LogLevel level) {
        const auto lines = Debug::CapturedLines();
        return static_cast<int>(std::count_if(
            lines.begin(), lines.end(), [&](const auto& line) { return line.level == level; }));
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* script = nullptr;
    FakeSocialLogin* social = nullptr;
    FakeCloudAuth* auth = nullptr;
    FakeCloudDatabase* database = nullptr;
};

}  // namespace rd::test
