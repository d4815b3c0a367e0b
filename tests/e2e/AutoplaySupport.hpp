// AutoplaySupport: the program run in this process with its output kept, the result line's
// fields, the store reopened after a run, and the game driven in this process.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "FreshGame.hpp"
#include "ProgramArguments.hpp"
#include "StoreTestSupport.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {

inline constexpr double kFrame = 1.0 / 60.0;

// The program as a player starts it, in this process, with its output kept; a test may
// register scenes of its own in place of the game's.
inline ProgramRun RunRescueDrive(std::vector<std::string> args, const fs::path& dataDir,
                                 const std::function<void()>& registerScenes = RegisterGameScenes) {
    args.push_back("--data-dir");
    args.push_back(dataDir.string());
    ProgramRun run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.exitCode = RunProgramWith(std::move(args), registerScenes);
    run.err = ::testing::internal::GetCapturedStderr();
    run.out = ::testing::internal::GetCapturedStdout();
    return run;
}

// A field of a flat JSON object as written, e.g. Field(line, "result") == "\"won\"".
inline std::string Field(const std::string& line, const std::string& name) {
    const std::string key = "\"" + name + "\":";
    const auto at = line.find(key);
    if (at == std::string::npos) return "<missing " + name + ">";
    const auto from = at + key.size();
    const auto to = line[from] == '[' ? line.find(']', from) + 1 : line.find_first_of(",}", from);
    return line.substr(from, to - from);
}

// The preference store of a data folder, opened again after the program has closed it.
class ReopenedStore {
  public:
    explicit ReopenedStore(const fs::path& folder) { opened_ = PlayerPrefs::Open(folder); }
    ~ReopenedStore() { PlayerPrefs::Close(); }
    bool opened() const { return opened_; }

  private:
    bool opened_ = false;
};

// The game in one process with the driver's hands on its input, for runs that need a closer
// look than the result line gives.
class DrivenSession : public ::testing::Test, FreshGame {
  protected:
    // Starts in the scene the driver's way begins at: the quick-start menu or the menu.
    explicit DrivenSession(const char* scene = "QuickStart",
                           Autopilot::Goal goal = Autopilot::Goal{}) {
        auto source = std::make_unique<ScriptedInput>();
        input = source.get();
        InstallPreferenceStore(*engine, folder.path());
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        RegisterGameScenes();
        PlayerPrefs::SetString("LoginMode", "Guest");
        SceneManager::LoadScene(scene);
        engine->RunFrame(kFrame);
        driver = std::make_unique<Autopilot>(*input, *engine->GetSystem<UiSystem>(),
                                             DriveStyle::Clean, goal);
    }
    ~DrivenSession() override {
        Application::Quit();
        engine->RunFrame(kFrame);
    }

    // Lets the driver play until the condition holds; false when it did not within the frames.
    bool DriveUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            if (done()) return true;
            driver->Step();
            engine->RunFrame(kFrame);
        }
        return done();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
    // Clicks a button as the driver does, over two frames.
    void Click(const std::string& path) {
        driver->Tap(path);
        for (int i = 0; i < 2; ++i) {
            driver->Step();
            engine->RunFrame(kFrame);
        }
    }
    GamePlayUI* run() const {
        GameObject* canvas = GameObject::Find("GamePlayCanvas");
        return canvas ? canvas->GetComponent<GamePlayUI>() : nullptr;
    }
    std::string TextAt(const std::string& path) const {
        GameObject* object = GameObject::Find(path);
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text()
                                                      : "<missing " + path + ">";
    }
    bool Driving() const { return driver->phase() == Autopilot::Phase::Driving; }

    TempFolder folder{"e2e"};
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(5);
    ScriptedInput* input = nullptr;
    std::unique_ptr<Autopilot> driver;
};

}  // namespace rd::test
