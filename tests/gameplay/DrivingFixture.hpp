// DrivingFixture: the real driving scene on a fresh engine with scripted input, and gestures.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "FreshGame.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/Track.hpp"
#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd::test {

class DrivingFixture : public ::testing::Test, FreshGame {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    DrivingFixture() {
        Screen::SetSize(1280, 720);
        NewEngine();
    }

    // A new engine with the scripted hands and the shop's catalogue, as the menu leaves it; the
    // old engine goes first. The game's other statics stay as they are.
    void NewEngine() {
        engine.reset();
        engine = std::make_unique<Engine>(7);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        ui = engine->GetSystem<UiSystem>();
        GameShop::IS().InitShop();
        GameShop::IS().isAuto = false;
        GameShop::IS().isSenser = false;
    }

    // Loads the driving scene with this car in this city and runs its first frame; the start
    // screen is up until StartDriving.
    void LoadWithStartScreen(int car = 0, int city = 0) {
        GameShop::IS().CarSel = car;
        GameShop::IS().mGameLoc = city;
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        ASSERT_TRUE(SceneManager::LoadScene(kGamePlayScene));
        Frame();
        player = GameObject::Find("Player")->GetComponent<Player>();
        ASSERT_NE(player, nullptr);
        run = GameObject::Find("GamePlayCanvas")->GetComponent<GamePlayUI>();
        ASSERT_NE(run, nullptr);
    }
    // The same, then the start screen's button, as a player taps it.
    void Load(int car = 0, int city = 0) {
        LoadWithStartScreen(car, city);
        Tap("GamePlayCanvas/StartPanel/Start");
    }

    void Tap(const std::string& path) {
        script->PointerDown(CentreOf(path));
        Frame();
        script->PointerUp();
        Frame();
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }

    // Templates sit under inactive holders, which Find does not see.
    GameObject* FindAny(const std::string& name) {
        for (const auto& object : engine->objects()) {
            if (object->name() == name) return object.get();
        }
        return nullptr;
    }

    // The road the run controller laid for this run.
    Track* road() const { return run->mTrack ? run->mTrack->GetComponent<Track>() : nullptr; }

    Vector2 CentreOf(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        EXPECT_NE(object, nullptr) << path;
        ui->layout().Run();
        return object ? object->GetComponent<RectTransform>()->screenRect().center() : Vector2{};
    }
    // A finger held on an on-screen button, as a player holds the accelerator.
    void HoldButton(int finger, const std::string& path) {
        script->TouchDown(finger, CentreOf(path));
    }
    void LiftFinger(int finger) { script->TouchUp(finger); }

    float X() const { return player->transform()->position().x; }

    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;
    UiSystem* ui = nullptr;
    Player* player = nullptr;
    GamePlayUI* run = nullptr;
};

inline constexpr const char* kRace = "GamePlayCanvas/Controls/Pedals/Race";
inline constexpr const char* kBrake = "GamePlayCanvas/Controls/Pedals/Brake";
inline constexpr const char* kLeft = "GamePlayCanvas/Controls/Steering/Left";
inline constexpr const char* kRight = "GamePlayCanvas/Controls/Steering/Right";

}  // namespace rd::test
