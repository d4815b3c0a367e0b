// ProfileBench: saving and opening a full save slot in the store's memory, and InitShop.
#include <benchmark/benchmark.h>

#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

void PrepareGuest() {
    PlayerPrefs::SetString("LoginMode", "Guest");
    GameShop::IS().InitShop();
    GameShop::IS().Save();  // every key exists from here on
}

void BM_SaveFullSlot(benchmark::State& state) {
    PrepareGuest();
    for (auto _ : state)
        GameShop::IS().Save();
}
BENCHMARK(BM_SaveFullSlot);

void BM_OpenFullSlot(benchmark::State& state) {
    PrepareGuest();
    for (auto _ : state)
        GameShop::IS().Open();
}
BENCHMARK(BM_OpenFullSlot);

void BM_InitShop(benchmark::State& state) {
    PrepareGuest();
    for (auto _ : state)
        GameShop::IS().InitShop();
}
BENCHMARK(BM_InitShop);

}  // namespace
}  // namespace rd
