// The driving scene on the paced loop: how fast the machine draws changes nothing of the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/FramePacer.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/ui/Button.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd::test {
namespace {

// Time moves when the loop sleeps and by drawCost for every drawn frame.
class DrawingClock final : public PaceClock, public EngineSystem {
  public:
    explicit DrawingClock(double drawCost) : cost_(drawCost) {}
    double Now() override { return now_; }
    void SleepUntil(double seconds) override { now_ = std::max(now_, seconds); }
    void Present() override {
        if (Engine::current().drawsThisFrame()) now_ += cost_;
    }

  private:
    double cost_;
    double now_ = 0;
};

struct RunEnd {
    int gameFrames = 0;
    double gameTime = 0;
    float distance = 0;
    float z = 0;
};

// The run started with the start screen's button, the accelerator key held down, for eight
// seconds of the machine's time drawn at one frame per drawCost.
RunEnd DriveDrawnEvery(double drawCost) {
    Engine engine(7);
    Screen::SetSize(1280, 720);
    auto source = std::make_unique<ScriptedInput>();
    ScriptedInput* script = source.get();
    InstallPlatform(engine, PlatformDevices{std::move(source), nullptr, nullptr});
    auto* clock = engine.AddSystem(std::make_unique<DrawingClock>(drawCost));
    GameShop::IS().InitShop();
    GameShop::IS().isAuto = false;
    GameShop::IS().isSenser = false;
    GameShop::IS().CarSel = 0;
    GameShop::IS().mGameLoc = 0;
    SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    SceneManager::LoadScene(kGamePlayScene);
    FramePacer pacer;
    RunPacedTurn(engine, pacer, *clock, nullptr, nullptr);
    GameObject::Find("GamePlayCanvas/StartPanel/Start")->GetComponent<Button>()->onClick.Invoke();
    script->Press(KeyCode::UpArrow);
    const int startFrame = Time::frameCount();
    const double startTime = Time::timeAsDouble();
    while (clock->Now() < 8.0)
        RunPacedTurn(engine, pacer, *clock, nullptr, nullptr);
    RunEnd end;
    end.gameFrames = Time::frameCount() - startFrame;
    end.gameTime = Time::timeAsDouble() - startTime;
    end.distance = M::mDistance;
    end.z = GameObject::Find("Player")->transform()->position().z;
    return end;
}

TEST(PacedDriving, DrawnAtThirtyARunCoversWhatItCoversDrawnAtSixty) {
    const RunEnd sixty = DriveDrawnEvery(1.0 / 60);
    const RunEnd thirty = DriveDrawnEvery(1.0 / 30);
    EXPECT_GT(sixty.distance, 100.0f);  // it did drive
    // Eight seconds are 480 game frames of 1/60 s either way, give or take the last draw.
    EXPECT_NEAR(sixty.gameFrames, 480, 2);
    EXPECT_EQ(thirty.gameFrames, sixty.gameFrames);
    EXPECT_DOUBLE_EQ(thirty.gameTime, sixty.gameTime);
    EXPECT_FLOAT_EQ(thirty.distance, sixty.distance);
    EXPECT_FLOAT_EQ(thirty.z, sixty.z);
}

}  // namespace
}  // namespace rd::test
