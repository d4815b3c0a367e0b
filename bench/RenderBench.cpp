// Render benchmarks: the test city, the driving scene and the menu scene drawn at 1280 × 720, and
// the gathering.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

#include <sys/resource.h>

// Without valgrind's headers the counted benchmark still runs, as a plain one.
#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#else
#define CALLGRIND_START_INSTRUMENTATION
#define CALLGRIND_STOP_INSTRUMENTATION
#endif

#include "TestCity.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "platform/Platform.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/GlRenderBackend.hpp"
#include "platform/render/backends/SdlWindow.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GameUiScene.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd {
namespace {

// Every run starts from the same place: a home of its own, thrown away at exit, so nothing a
// run before left there (the driver's shader cache, which turns a compile inside the measured
// frames into a read, or anything the game keeps) changes what this one counts.
void UseThrowAwayHome() {
    static const TemporaryFolder home;
    static bool done = false;
    if (done || home.path().empty()) return;
    done = true;
    for (const char* name :
         {"HOME", "XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        setenv(name, home.path().c_str(), 1);
    setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
}

// The profile each rig starts from, whatever the rig before it left in memory, on a stopped
// wall clock: the menus' timers (fuel, upgrades) show the same time on every run.
void FreshProfile() {
    Clock::Freeze(Clock::kUnixEpochTicks + 1'798'761'600ull * Clock::kTicksPerSecond);
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetString("LoginMode", "Guest");
    PlayerPrefs::SetString("PlayerNickName", "Sam");
    GameShop::IS().InitShop();
    GameShop::IS().Save();
}

// Under Xvfb (DISPLAY set) a real X window; otherwise the offscreen driver.
std::unique_ptr<SdlWindow> OpenBenchWindow() {
    UseThrowAwayHome();
    WindowOptions options;
    const char* display = std::getenv("DISPLAY");
    options.offscreen = !display || !*display;
    options.hidden = options.offscreen;
    auto window = SdlWindow::Open(options);
    if (window) window->SetVSync(0);
    return window;
}

// The city with full traffic, a few thousand boxes in all, and the HUD with 30 labels.
struct CityRig {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;

    explicit CityRig(bool withWindow) {
        if (withWindow) {
            window = OpenBenchWindow();
            if (!window) return;
        }
        engine = std::make_unique<Engine>(5);
        InstallInput(*engine);
        InstallUi(*engine, OpenSystemFont());
        InstallRenderer(*engine, window ? GlRenderBackend::Create(*window) : nullptr);
        SceneManager::Register("City", [] {
            test::TestCityOptions options;
            options.buildingRows = 60;
            options.trafficCars = 40;
            options.extraBoxes = 1200;
            test::BuildTestCity(options);
            test::BuildTestHud(30);
        });
        SceneManager::LoadScene("City");
        Frame();
    }
    ~CityRig() {
        engine.reset();
        window.reset();
    }
    void Frame() {
        if (window) window->PumpEvents(nullptr);
        engine->RunFrame(1.0 / 60);
    }
};

std::size_t DrawnParts(Engine& engine) {
    return engine.GetSystem<RenderSystem>()->frame().instances.size();
}

// The driving scene as a run shows it: the automatic driver at the wheel from the quick-start
// menu, siren on, a few seconds down the road so the city's scenery and the traffic are out;
// it takes the resume offers and plays again when a run ends, so the frames measured are
// those a player sees while driving (an earlier version stood paused after its first crash).
struct GamePlayRig {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    std::optional<Autopilot> driver;

    GamePlayRig() {
        window = OpenBenchWindow();
        if (!window) return;
        engine = std::make_unique<Engine>(5);
        auto source = std::make_unique<ScriptedInput>();
        ScriptedInput& script = *source;
        InstallPlatform(
            *engine, PlatformDevices{std::move(source), nullptr, GlRenderBackend::Create(*window)});
        RegisterGameScenes();
        FreshProfile();
        SceneManager::LoadScene("QuickStart");
        Step();
        driver.emplace(script, *engine->GetSystem<UiSystem>(), DriveStyle::Fast, Autopilot::Goal{});
        for (int i = 0; i < 240 || (i < 3000 && driver->phase() != Autopilot::Phase::Driving); ++i)
            Frame();
    }
    ~GamePlayRig() {
        driver.reset();
        engine.reset();
        window.reset();
    }
    void Frame() {
        driver->Step();
        Step();
        if (driver->phase() == Autopilot::Phase::GameOver) driver->PlayAgain();
    }

  private:
    void Step() {
        window->PumpEvents(nullptr);
        engine->RunFrame(1.0 / 60);
    }
};

// The menu scene as a player first sees it: the main menu over its moving road, the car on it
// and the inset that circles the car, two seconds after it opened.
struct MenuRig {
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;

    MenuRig() {
        window = OpenBenchWindow();
        if (!window) return;
        engine = std::make_unique<Engine>(5);
        InstallPlatform(*engine, PlatformDevices{std::make_unique<ScriptedInput>(), nullptr,
                                                 GlRenderBackend::Create(*window)});
        RegisterGameScenes();
        FreshProfile();
        SceneManager::LoadScene(kGameUiScene);
        for (int i = 0; i < 120; ++i)
            Frame();
    }
    ~MenuRig() {
        engine.reset();
        window.reset();
    }
    void Frame() {
        window->PumpEvents(nullptr);
        engine->RunFrame(1.0 / 60);
    }
};

// Milliseconds of CPU the whole process has used, the rasteriser's threads included.
double ProcessCpuMs() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Frames as fast as they go, vsync off: the frame rate is iterations per second. With a
// software rasteriser most of a frame's work runs on its threads, which the benchmark's own
// CPU time leaves out; all_cpu_ms counts them.
template <class Rig>
void FramesUncapped(benchmark::State& state, Rig& rig) {
    if (!rig.window) {
        state.SkipWithError("no GL window");
        return;
    }
    const double cpuBefore = ProcessCpuMs();
    for (auto _ : state)
        rig.Frame();
    state.counters["all_cpu_ms"] =
        (ProcessCpuMs() - cpuBefore) /
        static_cast<double>(std::max<std::int64_t>(1, state.iterations()));
    state.counters["fps"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["parts"] = static_cast<double>(DrawnParts(*rig.engine));
}

// Paced to 60 frames per second by sleeping, as the window loop does; reports the 99th
// percentile of the time each frame's work took, and the worst frame: a stall that comes back
// only now and then (a texture upload waiting for the rasteriser) shows there first.
template <class Rig>
void FramesPacedTo60(benchmark::State& state, Rig& rig) {
    if (!rig.window) {
        state.SkipWithError("no GL window");
        return;
    }
    using Clock = std::chrono::steady_clock;
    const double cpuBefore = ProcessCpuMs();
    std::vector<double> work;
    auto next = Clock::now();
    for (auto _ : state) {
        const auto start = Clock::now();
        rig.Frame();
        work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        next += std::chrono::microseconds(16667);
        if (next > Clock::now()) {
            std::this_thread::sleep_until(next);
        } else {
            next = Clock::now();
        }
    }
    state.counters["all_cpu_ms"] = (ProcessCpuMs() - cpuBefore) / static_cast<double>(work.size());
    std::sort(work.begin(), work.end());
    state.counters["p99_ms"] = work[std::min(work.size() - 1, work.size() * 99 / 100)];
    state.counters["median_ms"] = work[work.size() / 2];
    state.counters["max_ms"] = work.back();
}

void BM_CityFrameUncapped(benchmark::State& state) {
    CityRig rig(true);
    FramesUncapped(state, rig);
}
BENCHMARK(BM_CityFrameUncapped)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_CityFramePacedTo60(benchmark::State& state) {
    CityRig rig(true);
    FramesPacedTo60(state, rig);
}
BENCHMARK(BM_CityFramePacedTo60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(900);

void BM_GamePlayFrameUncapped(benchmark::State& state) {
    GamePlayRig rig;
    FramesUncapped(state, rig);
}
BENCHMARK(BM_GamePlayFrameUncapped)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_GamePlayFramePacedTo60(benchmark::State& state) {
    GamePlayRig rig;
    FramesPacedTo60(state, rig);
}
BENCHMARK(BM_GamePlayFramePacedTo60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(900);

void BM_MenuFrameUncapped(benchmark::State& state) {
    MenuRig rig;
    FramesUncapped(state, rig);
}
BENCHMARK(BM_MenuFrameUncapped)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(5);

void BM_MenuFramePacedTo60(benchmark::State& state) {
    MenuRig rig;
    FramesPacedTo60(state, rig);
}
BENCHMARK(BM_MenuFramePacedTo60)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(900);

// The same frames for counting instructions, the one figure that repeats on a shared machine:
//   valgrind --tool=callgrind --instr-atstart=no bench_render --benchmark_filter=Counted
// counts only the measured frames, the rasteriser's threads included (set LP_NUM_THREADS=1 to
// keep the count independent of the number of cores). Divide the total by the iterations. Every
// frame is 1/60 s long and every rig starts from the same profile in a home of its own, so one
// command counts the same on every run.
template <class Rig>
void FramesCounted(benchmark::State& state) {
    Rig rig;
    if (!rig.window) {
        state.SkipWithError("no GL window");
        return;
    }
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state)
        rig.Frame();
    CALLGRIND_STOP_INSTRUMENTATION;
}

void BM_GamePlayFramesCounted(benchmark::State& state) {
    FramesCounted<GamePlayRig>(state);
}
BENCHMARK(BM_GamePlayFramesCounted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

void BM_MenuFramesCounted(benchmark::State& state) {
    FramesCounted<MenuRig>(state);
}
BENCHMARK(BM_MenuFramesCounted)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Gathering and culling the same city with nothing drawn: the CPU side of each frame.
void BM_CityFrameHeadless(benchmark::State& state) {
    CityRig rig(false);
    for (auto _ : state)
        rig.Frame();
    state.counters["parts"] = static_cast<double>(DrawnParts(*rig.engine));
}
BENCHMARK(BM_CityFrameHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rd
