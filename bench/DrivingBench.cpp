// DrivingBench: one frame of the driving scene (vehicle and road ring, no traffic) without
// drawing, with every engine subsystem installed as in a headless run; and building the scene.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "Counting.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/Platform.hpp"
#include "platform/audio/BuiltInClips.hpp"
#include "platform/audio/ClipCache.hpp"
#include "platform/audio/ClipLibrary.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/math/Quaternion.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

GameObject* FindAny(Engine& engine, const std::string& name) {
    for (const auto& object : engine.objects()) {
        if (object->name() == name) return object.get();
    }
    return nullptr;
}

// The driving scene two seconds into a run, with a second road piece ahead.
struct DrivingRig {
    Engine engine{7};

    DrivingRig() {
        InstallPlatform(engine);
        GameShop::IS().InitShop();
        GameShop::IS().isAuto = true;
        GameShop::IS().isSenser = false;
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        SceneManager::LoadScene(kGamePlayScene);
        engine.RunFrame(kFrame);
        GameObject* road = FindAny(engine, "mGORoad")->transform()->GetChild(0)->gameObject();
        Object::Instantiate(*road, Vector3::zero(), Quaternion::identity())->SetActive(true);
        for (int i = 0; i < 120; ++i)
            engine.RunFrame(kFrame);  // up to speed, road streaming
    }
    void Frame() {
        engine.RunFrame(kFrame);
        if (M::mDistance > 4000) M::mDistance = 0;  // keep driving instead of stopping
    }
};

void BM_DrivingFrame(benchmark::State& state) {
    DrivingRig rig;
    for (auto _ : state)
        rig.Frame();
}
BENCHMARK(BM_DrivingFrame);

// The same frames for counting instructions, which repeat where timings scatter:
//   valgrind --tool=callgrind --instr-atstart=no bench_driving --benchmark_filter=Counted
// counts only the measured frames; divide the total by the iterations.
void BM_DrivingFramesCounted(benchmark::State& state) {
    DrivingRig rig;
    CALLGRIND_START_INSTRUMENTATION;
    for (auto _ : state)
        rig.Frame();
    CALLGRIND_STOP_INSTRUMENTATION;
}
BENCHMARK(BM_DrivingFramesCounted)->Iterations(2000);

// Where the built-in sounds come from when the driving scene is built.
enum class Sounds { Synthesised, ColdCache, WarmCache, InMemory };

// The samples of every built-in sound loaded so far, made here as the clip maker makes them
// where sound plays.
void MakeLoadedSounds() {
    for (const BuiltInClip& recipe : BuiltInClips()) {
        if (ClipLibrary::IsCached(recipe.path)) ClipLibrary::LoadBuiltIn(recipe.path)->samples();
    }
}

// Building the driving scene and running its first frame on a fresh engine, as a start of the
// game does, and making its sounds (off the frame loop in the game, and only where sound plays):
// synthesised with no cache on disk (0), synthesised and written to an empty cache (1), read
// from a cache a start before wrote (2), or already made in this process (3, the scene's own
// objects alone).
void BM_BuildDrivingScene(benchmark::State& state) {
    const auto sounds = static_cast<Sounds>(state.range(0));
    TemporaryFolder cache;
    ClipCache::SetFolder(sounds == Sounds::Synthesised ? std::filesystem::path{} : cache.path());
    for (auto _ : state) {
        state.PauseTiming();
        if (sounds != Sounds::InMemory) ClipLibrary::ClearCache();
        if (sounds == Sounds::ColdCache) {
            std::filesystem::remove_all(cache.path());
        }
        auto engine = std::make_unique<Engine>(7);
        InstallPlatform(*engine);
        GameShop::IS().InitShop();
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        state.ResumeTiming();
        SceneManager::LoadScene(kGamePlayScene);
        engine->RunFrame(kFrame);
        MakeLoadedSounds();
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    ClipCache::SetFolder({});
}
BENCHMARK(BM_BuildDrivingScene)->ArgName("sounds")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace rd
