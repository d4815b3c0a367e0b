// DrivingBench: one frame of the driving scene (vehicle and road ring, no traffic) without
// drawing, with every engine subsystem installed as in a headless run.
#include <benchmark/benchmark.h>

#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/Platform.hpp"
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

void BM_DrivingFrame(benchmark::State& state) {
    Engine engine(7);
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
    for (auto _ : state) {
        engine.RunFrame(kFrame);
        if (M::mDistance > 4000) M::mDistance = 0;  // keep driving instead of stopping
    }
}
BENCHMARK(BM_DrivingFrame);

}  // namespace
}  // namespace rd
