// MenuBench: a frame of the menu scene, the menu's build, and the switch to the driving scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "menus/AddFuel.hpp"
#include "menus/GameUi.hpp"
#include "menus/UpgradeCars.hpp"
#include "platform/Platform.hpp"
#include "platform/audio/ClipCache.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/DataFolder.hpp"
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
    // The menu on this screen, its panel fully open.
    GameUi* OpenOn(Scr screen) {
        GameUi* menu = OpenMenu();
        menu->setScreen(screen);
        Frames(30);
        return menu;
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
    rig.OpenOn(Scr::CityMapScr);
    int i = 0;
    for (auto _ : state) {
        rig.pointer->PointerMove({static_cast<float>(100 + (i * 37) % 1080), 300});
        rig.engine->RunFrame(kFrame);
        ++i;
    }
}
BENCHMARK(BM_MenuFrame);

// The city map with the keys' focus shown, an arrow key each frame moving it along the levels:
// the reachable controls found, the nearest one that way chosen, its frame drawn.
void BM_MenuFrameWithFocus(benchmark::State& state) {
    MenuRig rig;
    rig.OpenOn(Scr::CityMapScr);
    rig.pointer->Tap(KeyCode::DownArrow);  // shows the focus
    rig.Frames(1);
    int i = 0;
    for (auto _ : state) {
        rig.pointer->Tap((i / 4) % 2 == 0 ? KeyCode::RightArrow : KeyCode::LeftArrow);
        rig.engine->RunFrame(kFrame);
        ++i;
    }
}
BENCHMARK(BM_MenuFrameWithFocus);

// The same with the focus shown and left alone: what every frame costs while it shows.
void BM_MenuFrameFocusShown(benchmark::State& state) {
    MenuRig rig;
    rig.OpenOn(Scr::CityMapScr);
    rig.pointer->Tap(KeyCode::DownArrow);
    rig.Frames(1);
    for (auto _ : state)
        rig.engine->RunFrame(kFrame);
}
BENCHMARK(BM_MenuFrameFocusShown);

// Whole frames of one screen, nothing pressed.
void WholeFramesOn(benchmark::State& state, Scr screen) {
    MenuRig rig;
    rig.OpenOn(screen);
    for (auto _ : state)
        rig.engine->RunFrame(kFrame);
}

// The main menu: the road scrolling under the turning wheels, its segments recycled, the
// inset camera circling the car.
void BM_MainMenuFrame(benchmark::State& state) {
    WholeFramesOn(state, Scr::MenuScr);
}
BENCHMARK(BM_MainMenuFrame);

// The car shop's per-frame refresh alone, on a car for sale (the price label) and on an owned one
// (the upgrade buttons), stepping between them each time.
void BM_ShopRefresh(benchmark::State& state) {
    MenuRig rig;
    GameUi* menu = rig.OpenOn(Scr::ShopScr);
    int i = 0;
    for (auto _ : state) {
        GameShop::IS().CarSel = (i++ & 1) ? 0 : 1;
        menu->RefreshShopScreen();
    }
}
BENCHMARK(BM_ShopRefresh);

// A whole frame of the shop screen, the car turning on its stand.
void BM_ShopFrame(benchmark::State& state) {
    WholeFramesOn(state, Scr::ShopScr);
}
BENCHMARK(BM_ShopFrame);

// The timers as the menu scene carries them: every car's four upgrades pending, started from
// the shop, the popup refreshing, and the fuel supply's check and countdown.
void BM_MenuTimersInTheMenuScene(benchmark::State& state) {
    MenuRig rig;
    GameUi* menu = rig.OpenOn(Scr::ShopScr);
    GameShop& shop = GameShop::IS();
    shop.mTotalCoins = 1'000'000;
    auto* upgrades = menu->gameObject()->GetComponent<UpgradeCars>();
    auto* fuel = menu->gameObject()->GetComponent<AddFuel>();
    for (std::int32_t car = 0; car < shop.mMaxCarNo; ++car) {
        shop.CarSel = car;
        for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters())
            (upgrades->*parameter.start)();
    }
    int pending = 0;
    for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters())
        pending += static_cast<int>((upgrades->*parameter.clickTimes).size());
    for (auto _ : state) {
        upgrades->Update();
        fuel->Update();
    }
    state.counters["pending"] = pending;
}
BENCHMARK(BM_MenuTimersInTheMenuScene);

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

// Where the driving scene's built-in sounds come from at the switch.
enum class Sounds { Synthesised, WarmCache, InMemory };

// From the end of the loading screen's three seconds to the first frame of the driving scene:
// the main thread's work of the switch (the driving scene's build and its first frame). As the
// first switch of a process with no sound cache on disk (0), with the cache an earlier start
// wrote (1), or as a later switch of the same process (2). The sounds are made only where sound
// plays, on the clip maker's thread, so the three show the main thread is spared them.
void BM_MenuToFirstDrivingFrame(benchmark::State& state) {
    const auto sounds = static_cast<Sounds>(state.range(0));
    TemporaryFolder cache;
    ClipCache::SetFolder(sounds == Sounds::Synthesised ? std::filesystem::path{} : cache.path());
    MenuRig rig;
    auto toFirstDrivingFrame = [&rig] {
        while (SceneManager::GetActiveScene()->name() != kGamePlayScene) {
            rig.engine->RunFrame(kFrame);
        }
        rig.engine->RunFrame(kFrame);  // the driving scene's first frame of its own
    };
    // One switch beforehand writes the cache (and fills the memory for the last case).
    rig.OpenMenu()->OnStartGamePlay();
    rig.Frames(180);
    toFirstDrivingFrame();
    for (auto _ : state) {
        state.PauseTiming();
        if (sounds != Sounds::InMemory) ClipLibrary::ClearCache();
        GameUi* menu = rig.OpenMenu();
        menu->OnStartGamePlay();
        rig.Frames(180);  // the loading screen's wait
        state.ResumeTiming();
        toFirstDrivingFrame();
    }
    ClipCache::SetFolder({});
}
BENCHMARK(BM_MenuToFirstDrivingFrame)
    ->ArgName("sounds")
    ->DenseRange(0, 2)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace
}  // namespace rd
