// MenuBench: a frame of the menu scene, the menu's build, and the switch to the driving scene.
#include <benchmark/benchmark.h>

#include <memory>

#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// The engine as a headless run has it, with the scripted pointer for the player's finger.
struct MenuRig {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* pointer = nullptr;

    MenuRig() {
        auto input = std::make_unique<ScriptedInput>();
        pointer = input.get();
        InstallPlatform(*engine, PlatformDevices{std::move(input), nullptr, nullptr});
        SceneManager::Register(kGameUiScene, BuildGameUiScene);
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    }
    GameUi* OpenMenu() {
        SceneManager::LoadScene(kGameUiScene);
        Frames(2);
        return GameObject::Find("GameUi")->GetComponent<GameUi>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
};

// The city map, the busiest screen: every per-frame step, the layout and the pointer moving
// over the level buttons.
void BM_MenuFrame(benchmark::State& state) {
    MenuRig rig;
    GameUi* menu = rig.OpenMenu();
    menu->setScreen(Scr::CityMapScr);
    rig.Frames(30);
    int i = 0;
    for (auto _ : state) {
        rig.pointer->PointerMove({static_cast<float>(100 + (i * 37) % 1080), 300});
        rig.engine->RunFrame(kFrame);
        ++i;
    }
}
BENCHMARK(BM_MenuFrame);

// Building the menu scene and its first frame, as when a run returns to it.
void BM_MenuSceneBuild(benchmark::State& state) {
    MenuRig rig;
    rig.OpenMenu();
    for (auto _ : state) {
        SceneManager::LoadScene(kGameUiScene);
        rig.engine->RunFrame(kFrame);  // the switch: unload, build, Awake and OnEnable
        rig.engine->RunFrame(kFrame);  // Start: profile, map, first screen
    }
}
BENCHMARK(BM_MenuSceneBuild)->Unit(benchmark::kMillisecond);

// From the end of the loading screen's three seconds to the first frame of the driving scene:
// the main thread's work of the switch (the driving scene's build and its first frame).
void BM_MenuToFirstDrivingFrame(benchmark::State& state) {
    MenuRig rig;
    for (auto _ : state) {
        state.PauseTiming();
        GameUi* menu = rig.OpenMenu();
        menu->OnStartGamePlay();
        rig.Frames(180);  // the loading screen's wait
        state.ResumeTiming();
        while (SceneManager::GetActiveScene()->name() != kGamePlayScene) {
            rig.engine->RunFrame(kFrame);
        }
        rig.engine->RunFrame(kFrame);  // the driving scene's first frame of its own
    }
}
BENCHMARK(BM_MenuToFirstDrivingFrame)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace
}  // namespace rd
