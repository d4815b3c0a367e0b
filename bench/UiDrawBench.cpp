// UiDrawBench: the interface's share of a drawn frame, in the driving scene and the menu.
// Counted like bench_render's counted case (exact, so before and after compare on a busy
// machine):
//   LP_NUM_THREADS=1 valgrind --tool=callgrind --instr-atstart=no bench_ui_draw
// one callgrind part per case; each case runs the same frames with the interface drawn (/1)
// and without (/0), so the difference is what drawing the interface costs.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#define CALLGRIND_DUMP_STATS_AT(name)
#endif

#include "platform/Platform.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/GlRenderBackend.hpp"
#include "platform/render/backends/SdlWindow.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60;

// A 1280 × 720 window (a real one under Xvfb, else the offscreen driver) with the game's
// platform on the GL renderer; frames take a fixed time, so every run draws the same frames.
struct UiRig {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    ScriptedInput* script = nullptr;

    UiRig() {
        WindowOptions options;
        const char* display = std::getenv("DISPLAY");
        options.offscreen = !display || !*display;
        options.hidden = options.offscreen;
        window = SdlWindow::Open(options);
        if (!window) return;
        window->SetVSync(0);
        engine = std::make_unique<Engine>(5);
        auto source = std::make_unique<ScriptedInput>();
        script = source.get();
        InstallPlatform(
            *engine, PlatformDevices{std::move(source), nullptr, GlRenderBackend::Create(*window)});
        PlayerPrefs::SetString("LoginMode", "Guest");
        SceneManager::Register(kGameUiScene, BuildGameUiScene);
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    }
    ~UiRig() {
        engine.reset();
        window.reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            window->PumpEvents(nullptr);
            engine->RunFrame(kFrame);
        }
    }
    void Tap(const char* path) {
        GameObject* object = GameObject::Find(path);
        if (!object) return;
        engine->GetSystem<UiSystem>()->layout().Run();
        script->PointerDown(object->GetComponent<RectTransform>()->screenRect().center());
        Frames(1);
        script->PointerUp();
        Frames(1);
    }
    // Draws the interface, or not, from the next frame on.
    void DrawInterface(bool drawn) {
        UiSystem* ui = engine->GetSystem<UiSystem>();
        engine->GetSystem<RenderSystem>()->SetUiSource(
            drawn ? RenderSystem::UiSource([ui] { return &ui->BuildDrawList(); }) : nullptr);
    }
};

void Counted(benchmark::State& state, UiRig& rig, const char* name) {
    if (!rig.engine) {
        state.SkipWithError("no GL window");
        return;
    }
    rig.DrawInterface(state.range(0) != 0);
    rig.Frames(2);
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state)
        rig.Frames(1);
    CALLGRIND_STOP_INSTRUMENTATION;
    CALLGRIND_DUMP_STATS_AT(name);
}

// A run of the automatic driver a few seconds down the road: the HUD over the city.
void BM_DrivingUiCounted(benchmark::State& state) {
    UiRig rig;
    if (rig.engine) {
        GameShop::IS().InitShop();
        GameShop::IS().isAuto = true;
        SceneManager::LoadScene(kGamePlayScene);
        rig.Frames(2);
        rig.Tap("GamePlayCanvas/StartPanel/Start");
        rig.Frames(240);
    }
    Counted(state, rig, state.range(0) ? "driving, interface drawn" : "driving, no interface");
}
BENCHMARK(BM_DrivingUiCounted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

// The main menu over its showroom, fully open.
void BM_MenuUiCounted(benchmark::State& state) {
    UiRig rig;
    if (rig.engine) {
        SceneManager::LoadScene(kGameUiScene);
        rig.Frames(60);
    }
    Counted(state, rig, state.range(0) ? "menu, interface drawn" : "menu, no interface");
}
BENCHMARK(BM_MenuUiCounted)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(30);

}  // namespace
}  // namespace rd
