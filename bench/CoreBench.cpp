// CoreBench: the cost of a frame of many behaviours, of resuming routines, and of Find.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"

namespace rd {
namespace {

constexpr double kFrame = 1.0 / 60.0;

class Ticker : public Behaviour {
  public:
    int ticks = 0;
    void Update() override { ++ticks; }
};

class Idle : public Behaviour {};

// A frame of 1,000 active objects, each with one behaviour whose Update does almost nothing.
void BM_FrameOf1000Updates(benchmark::State& state) {
    Engine engine(1);
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Object")->AddComponent<Ticker>();
    engine.RunFrame(kFrame);  // Start
    for (auto _ : state)
        engine.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_FrameOf1000Updates);

Routine WaitForever() {
    for (;;)
        co_await NextFrame{};
}

// Resuming 1,000 routines whose wait has ended (each waits one frame, over and over).
void BM_Resume1000Routines(benchmark::State& state) {
    Engine engine(1);
    for (int i = 0; i < 1000; ++i) {
        GameObject::Create("Owner")->AddComponent<Idle>()->StartCoroutine(WaitForever());
    }
    for (auto _ : state)
        engine.RunFrame(kFrame);
    state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Resume1000Routines);

// The same frame with no routines, to subtract the frame's own cost.
void BM_EmptyFrame(benchmark::State& state) {
    Engine engine(1);
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Owner")->AddComponent<Idle>();
    for (auto _ : state)
        engine.RunFrame(kFrame);
}
BENCHMARK(BM_EmptyFrame);

// Find by name among 1,000 objects: the last one made, the worst case for a scan.
void BM_FindAmong1000(benchmark::State& state) {
    Engine engine(1);
    for (int i = 0; i < 1000; ++i)
        GameObject::Create("Object" + std::to_string(i));
    for (auto _ : state)
        benchmark::DoNotOptimize(GameObject::Find("Object999"));
}
BENCHMARK(BM_FindAmong1000);

void BM_FindPathAmong1000(benchmark::State& state) {
    Engine engine(1);
    for (int i = 0; i < 999; ++i)
        GameObject::Create("Object" + std::to_string(i));
    GameObject* menu = GameObject::Create("Menu");
    GameObject::Create("setScr", GameObject::Create("Panel", menu->transform())->transform());
    for (auto _ : state)
        benchmark::DoNotOptimize(GameObject::Find("Menu/Panel/setScr"));
}
BENCHMARK(BM_FindPathAmong1000);

}  // namespace
}  // namespace rd
