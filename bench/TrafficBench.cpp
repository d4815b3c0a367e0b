// TrafficBench: the driving scene with its pool of 25 traffic vehicles, one frame at a time and
// a whole run to the accident site, simulated without drawing; and an endless run's frame.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gameplay/GamePlayUI.hpp"
#include "gameplay/GhostPath.hpp"
#include "gameplay/LevelParameters.hpp"
#include "gameplay/OppObj.hpp"
#include "gameplay/Opponent.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

// A run of this level started with the automatic accelerator. The vehicle's box is a trigger
// for good, as in the ghost window after a crash, so that traffic never stops the run.
struct DrivingRun {
    explicit DrivingRun(int level, std::int32_t mode = GameShop::kCareerMode) {
        InstallPlatform(*engine);
        GameShop::IS().InitShop();
        GameShop::IS().mGameMode = mode;
        GameShop::IS().isAuto = true;
        GameShop::IS().isSenser = false;
        GameShop::IS().curLevel = level;
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        SceneManager::LoadScene(kGamePlayScene);
        engine->RunFrame(kFrame);
        player = GameObject::Find("Player")->GetComponent<Player>();
        run = GameObject::Find("GamePlayCanvas")->GetComponent<GamePlayUI>();
        traffic = GameObject::Find("Traffic")->GetComponent<Opponent>();
        run->HideStartScreen();
        if (auto* box = player->model()->GetComponent<BoxCollider>()) box->SetIsTrigger(true);
    }

    int ActiveVehicles() const {
        int active = 0;
        for (int i = 0; i < traffic->poolSize(); ++i)
            active += traffic->vehicle(i)->gameObject()->activeSelf() ? 1 : 0;
        return active;
    }

    std::unique_ptr<Engine> engine = std::make_unique<Engine>(7);
    Player* player = nullptr;
    GamePlayUI* run = nullptr;
    Opponent* traffic = nullptr;
};

void TrafficFrame(benchmark::State& state, bool siren) {
    DrivingRun drive(static_cast<int>(state.range(0)));
    Player::isHornOn = siren;
    for (int i = 0; i < 600; ++i)
        drive.engine->RunFrame(kFrame);  // up to speed, traffic streaming
    double active = 0;
    for (auto _ : state) {
        drive.engine->RunFrame(kFrame);
        // Keep driving short of the jam and the clock: the stretch before it is the usual load.
        if (M::mDistance > 3500) M::mDistance = 0;
        drive.run->TimeValue = LevelParameters::TimeLimit;
        active += drive.ActiveVehicles();
    }
    state.counters["active"] = benchmark::Counter(active, benchmark::Counter::kAvgIterations);
    state.counters["speed"] = drive.player->spd;
}

void BM_TrafficFrame(benchmark::State& state) {
    TrafficFrame(state, false);
}
BENCHMARK(BM_TrafficFrame)->Arg(0)->Arg(4)->Arg(9);  // sparse; dense and naughty; two-way

void BM_TrafficFrameWithSiren(benchmark::State& state) {
    TrafficFrame(state, true);
}
BENCHMARK(BM_TrafficFrameWithSiren)->Arg(4);

// From the start to the accident site: frames and wall time of the whole simulated run.
void BM_WholeRun(benchmark::State& state) {
    double frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto drive = std::make_unique<DrivingRun>(static_cast<int>(state.range(0)));
        state.ResumeTiming();
        int count = 0;
        while (!drive->run->GameOverScreenShown && count < 20000) {
            drive->engine->RunFrame(kFrame);
            ++count;
        }
        frames += count;
        state.PauseTiming();
        drive.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = benchmark::Counter(frames, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WholeRun)->Arg(0)->Arg(9)->Iterations(3)->Unit(benchmark::kMillisecond);

// An endless run in its tightest traffic (from 12500 on), with a kept best run of an hour
// racing along as the ghost; against BM_TrafficFrame/9, the career's densest two-way level.
void BM_EndlessFrameWithGhost(benchmark::State& state) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("rd-bench-ghost-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    PlayerPrefs::Open(folder);
    GhostPath path{1e7f, {}};
    for (std::size_t f = 0; f < kMostGhostPoints; ++f)
        path.points.push_back({1.95f, 0.8f * static_cast<float>(f)});
    WriteGhostFile(folder / kGhostFileName, path);
    {
        DrivingRun drive(0, GameShop::kEndlessMode);
        for (int i = 0; i < 600; ++i)
            drive.engine->RunFrame(kFrame);
        M::mDistance = 12600;  // and on: an endless run has no site to stop at
        double active = 0;
        for (auto _ : state) {
            drive.engine->RunFrame(kFrame);
            active += drive.ActiveVehicles();
        }
        state.counters["active"] = benchmark::Counter(active, benchmark::Counter::kAvgIterations);
        state.counters["ghost"] = GameObject::Find("Ghost") ? 1 : 0;
    }
    PlayerPrefs::Close();
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_EndlessFrameWithGhost);

}  // namespace
}  // namespace rd
