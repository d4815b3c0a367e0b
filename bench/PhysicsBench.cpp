// PhysicsBench: the contact pass for the driving scene's load and beyond, per broad phase.
#include <benchmark/benchmark.h>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/PhysicsSystem.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace rd {
namespace {

// Vehicles as the driving scene builds them: a body on the vehicle, the box on its model
// child, spread over the four lanes and a stretch of road that keeps about one box in ten
// touching another.
void BuildTraffic(int boxes) {
    const float lanes[] = {-5.85f, -1.95f, 1.95f, 5.85f};
    const float roadLength = static_cast<float>(boxes) * 10.0f;
    for (int i = 0; i < boxes; ++i) {
        GameObject* vehicle = GameObject::Create("Vehicle");
        vehicle->transform()->SetPosition(
            {lanes[Random::Range(0, 4)], 0, Random::Range(0.0f, roadLength)});
        vehicle->transform()->SetEulerAngles({0, Random::Range(-10.0f, 10.0f), 0});
        vehicle->AddComponent<Rigidbody>()->SetIsKinematic(true);
        GameObject* model = GameObject::Create("Model", vehicle->transform());
        auto* box = model->AddComponent<BoxCollider>(Vector3{0, 1, 0}, Vector3{2, 2, 5});
        box->SetIsTrigger(i % 2 == 1);
    }
}

void RunPass(benchmark::State& state, BroadPhase broadPhase) {
    Engine engine(3);
    PhysicsSystem* physics = InstallPhysics(engine);
    physics->SetBroadPhase(broadPhase);
    BuildTraffic(static_cast<int>(state.range(0)));
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state)
        physics->RunContactPass();
    state.counters["overlaps"] = static_cast<double>(physics->overlapCount());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_ContactPassAllPairs(benchmark::State& state) {
    RunPass(state, BroadPhase::AllPairs);
}
BENCHMARK(BM_ContactPassAllPairs)->Arg(30)->Arg(60)->Arg(100)->Arg(200);

void BM_ContactPassSweepAndPrune(benchmark::State& state) {
    RunPass(state, BroadPhase::SweepAndPrune);
}
BENCHMARK(BM_ContactPassSweepAndPrune)->Arg(30)->Arg(60)->Arg(100)->Arg(200);

}  // namespace
}  // namespace rd
