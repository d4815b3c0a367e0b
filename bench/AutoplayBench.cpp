// Whole-game benchmarks: headless frames per second with the automatic driver at the wheel,
// process start to the first frame, the CPU and the peak resident memory of a headless run.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "Counting.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "app/replay/RunObserver.hpp"
#include "app/replay/TraceLine.hpp"
#include "platform/Platform.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiSystem.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

enum class Observed { Nothing, Trace, TraceAndRecording };

// The game with the driver's hands on its input, signed in as a guest, before its first frame.
struct DrivenGame {
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(3);
    ScriptedInput* input = nullptr;

    DrivenGame() {
        auto source = std::make_unique<ScriptedInput>();
        input = source.get();
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        RegisterGameScenes();
        PlayerPrefs::SetString("LoginMode", "Guest");
    }
    // Loads the menu and runs its first frame; the driver then sits at the wheel.
    Autopilot Start() {
        SceneManager::LoadScene("QuickStart");
        engine->RunFrame(kFrame);
        return Autopilot(*input, *engine->GetSystem<UiSystem>(), DriveStyle::Clean,
                         Autopilot::Goal{});
    }
};

// Frames with the driver at the wheel: it decides and the engine runs a frame. The menu, the
// start screen and play-again between runs are left out of the timing and of the count.
void DrivenFrames(benchmark::State& state, Autopilot& driver, Engine& engine) {
    auto untilDriving = [&] {
        for (int i = 0; i < 600 && driver.phase() != Autopilot::Phase::Driving; ++i) {
            driver.Step();
            engine.RunFrame(kFrame);
        }
    };
    untilDriving();
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state) {
        driver.Step();
        engine.RunFrame(kFrame);
        if (driver.phase() == Autopilot::Phase::GameOver) {
            state.PauseTiming();
            CALLGRIND_STOP_INSTRUMENTATION;
            driver.PlayAgain();
            for (int i = 0; i < 10 && driver.phase() == Autopilot::Phase::GameOver; ++i) {
                driver.Step();
                engine.RunFrame(kFrame);
            }
            untilDriving();
            CALLGRIND_START_INSTRUMENTATION;
            state.ResumeTiming();
        }
    }
    CALLGRIND_STOP_INSTRUMENTATION;
}

// Simulation only, as DrivenFrames runs them. With a trace or a recording, their
// lines go to files in a temporary folder, as --trace and --record write them.
void BM_AutoplayFramesHeadless(benchmark::State& state) {
    const auto observed = static_cast<Observed>(state.range(0));
    TemporaryFolder folder;
    DrivenGame game;
    std::unique_ptr<Engine>& engine = game.engine;
    if (observed != Observed::Nothing) {
        ObserverOptions options;
        options.tracePath = folder.path() / "run.trace";
        if (observed == Observed::TraceAndRecording)
            options.recordPath = folder.path() / "run.jsonl";
        options.header = HeaderOfStart(3, "QuickStart");
        auto observer = RunObserver::Open(std::move(options));
        if (!observer) {
            state.SkipWithError(observer.error().c_str());
            return;
        }
        engine->AddSystem(std::move(observer).value());
    }
    Autopilot driver = game.Start();
    DrivenFrames(state, driver, *engine);
    state.SetItemsProcessed(state.iterations());  // frames
    engine.reset();
    if (observed != Observed::Nothing) {
        std::error_code error;
        const auto bytes = std::filesystem::file_size(folder.path() / "run.trace", error);
        state.counters["trace_bytes_per_frame"] =
            static_cast<double>(bytes) / static_cast<double>(state.iterations());
    }
}
BENCHMARK(BM_AutoplayFramesHeadless)
    ->ArgName("observed")
    ->Arg(static_cast<int>(Observed::Nothing))
    ->Arg(static_cast<int>(Observed::Trace))
    ->Arg(static_cast<int>(Observed::TraceAndRecording))
    ->Unit(benchmark::kMicrosecond)
    ->MinTime(2.0);

// The same frames with nothing observed, for counting instructions (timings scatter here):
//   valgrind --tool=callgrind --instr-atstart=no bench_autoplay --benchmark_filter=Counted
// counts only the driven frames; divide the total by the iterations.
void BM_AutoplayFramesCounted(benchmark::State& state) {
    DrivenGame game;
    Autopilot driver = game.Start();
    DrivenFrames(state, driver, *game.engine);
}
BENCHMARK(BM_AutoplayFramesCounted)->Iterations(3000);

// One trace line of a driving frame with the traffic out, built and not written: the part of
// tracing that does not depend on the disk.
void BM_TraceLineOfADrivingFrame(benchmark::State& state) {
    DrivenGame game;
    Autopilot driver = game.Start();
    for (int i = 0; i < 900; ++i) {  // into the run and a few seconds down the road
        driver.Step();
        game.engine->RunFrame(kFrame);
    }
    TraceLine line;
    std::size_t bytes = 0;
    for (auto _ : state) {
        bytes = line.Build().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_TraceLineOfADrivingFrame)->Unit(benchmark::kMicrosecond);

// Runs the program with these arguments in a fresh data folder, with its built-in sounds kept
// in `cache` (XDG_CACHE_HOME of the child), never in the user's own; its resource use after
// exit.
struct ChildRun {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system
    long peakKiB = 0;
    int status = -1;
};

ChildRun RunProgram(const std::vector<std::string>& extra, const std::filesystem::path& cache) {
    char pattern[] = "/tmp/rd-bench-XXXXXX";
    const char* folder = mkdtemp(pattern);
    std::vector<std::string> args{RD_PROGRAM_PATH, "--data-dir", folder ? folder : "/tmp"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<char*> argv;
    for (auto& arg : args)
        argv.push_back(arg.data());
    argv.push_back(nullptr);
    ChildRun run;
    const auto start = std::chrono::steady_clock::now();
    const pid_t child = fork();
    if (child == 0) {
        if (std::freopen("/dev/null", "w", stdout) && std::freopen("/dev/null", "w", stderr) &&
            setenv("XDG_CACHE_HOME", cache.c_str(), 1) == 0) {
            execv(argv[0], argv.data());
        }
        _exit(127);
    }
    rusage usage{};
    if (child > 0 && wait4(child, &run.status, 0, &usage) == child) {
        run.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        run.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
        run.peakKiB = usage.ru_maxrss;
    }
    if (folder) std::filesystem::remove_all(folder);
    return run;
}

// The built-in sounds a start finds: none kept yet (every sound synthesised and written), or
// kept by an earlier start.
enum class SoundCache { Cold, Warm };

// From the process start to its first frame: one headless frame, then quit; sounds kept.
void BM_StartToFirstFrameHeadless(benchmark::State& state) {
    TemporaryFolder cache;
    RunProgram({"--headless", "--frames", "1"}, cache.path());
    for (auto _ : state) {
        const ChildRun run = RunProgram({"--headless", "--frames", "1"}, cache.path());
        if (run.status != 0) state.SkipWithError("the program failed");
        state.SetIterationTime(run.seconds);
    }
}
BENCHMARK(BM_StartToFirstFrameHeadless)->UseManualTime()->Unit(benchmark::kMillisecond);

// A whole headless run of city 0 level 0 driven to its end, process start to exit, timed by
// the CPU the process used; with the sound cache cold or warm.
void BM_WholeHeadlessRunCpu(benchmark::State& state) {
    const auto sounds = static_cast<SoundCache>(state.range(0));
    const std::vector<std::string> args{"--headless", "--autoplay", "--seed", "3"};
    TemporaryFolder cache;
    if (sounds == SoundCache::Warm) RunProgram(args, cache.path());
    double wall = 0;
    for (auto _ : state) {
        if (sounds == SoundCache::Cold) std::filesystem::remove_all(cache.path() / "rescue-drive");
        const ChildRun run = RunProgram(args, cache.path());
        if (run.status != 0) state.SkipWithError("the run failed");
        state.SetIterationTime(run.cpuSeconds);
        wall += run.seconds;
    }
    state.counters["wall_ms"] = benchmark::Counter(wall * 1000, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeHeadlessRunCpu)
    ->ArgName("warm")
    ->Arg(static_cast<int>(SoundCache::Cold))
    ->Arg(static_cast<int>(SoundCache::Warm))
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(9);

// A whole headless run of city 0 level 0 driven to its end; its peak resident memory.
void BM_PeakMemoryOfAHeadlessRun(benchmark::State& state) {
    TemporaryFolder cache;
    long peak = 0;
    for (auto _ : state) {
        const ChildRun run = RunProgram({"--headless", "--autoplay", "--seed", "3"}, cache.path());
        if (run.status != 0) state.SkipWithError("the run failed");
        state.SetIterationTime(run.seconds);
        peak = std::max(peak, run.peakKiB);
    }
    state.counters["peak_rss_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_PeakMemoryOfAHeadlessRun)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
}  // namespace rd
