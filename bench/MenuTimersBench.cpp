// MenuTimersBench: the per-frame work of the menu's timers: UpgradeCars with 64 pending upgrade
// timers (every car, every parameter) and its popup shown, plus AddFuel with its countdown.
#include <benchmark/benchmark.h>

#include "menus/AddFuel.hpp"
#include "menus/UpgradeCars.hpp"
#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"
#include "profile/GameShop.hpp"
#include "scenes/FuelInfoPanel.hpp"
#include "scenes/UpgradePopup.hpp"

namespace rd {
namespace {

// The menu's two timer components on their real panels, started, with every car's four timers
// pending on the real clock: half an hour away, so none completes while the benchmark runs.
struct MenuTimers {
    Engine engine{1};
    UpgradeCars* upgrades = nullptr;
    AddFuel* fuel = nullptr;

    MenuTimers() {
        InstallInput(engine);
        InstallUi(engine, OpenSystemFont());
        GameShop& shop = GameShop::IS();
        shop.InitShop();  // no login mode: saves write nothing
        shop.mTotalCoins = 1'000'000;
        UiNode canvas = MakeCanvas("Menu");
        upgrades = canvas.object()->AddComponent<UpgradeCars>();
        fuel = canvas.object()->AddComponent<AddFuel>();
        BuildUpgradePopup(canvas.AddEmpty("Shop").Stretch(), *upgrades);
        BuildFuelInfoPanel(canvas, *fuel, {});
        engine.RunFrame(1.0 / 60.0);  // Start
        for (std::int32_t car = 0; car < shop.mMaxCarNo; ++car) {
            shop.CarSel = car;
            for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters())
                (upgrades->*parameter.start)();
        }
    }
    int pending() const {
        int count = 0;
        for (const UpgradeCars::Parameter& parameter : UpgradeCars::Parameters())
            count += static_cast<int>((upgrades->*parameter.clickTimes).size());
        return count;
    }
};

void BM_UpgradeCarsWith64Timers(benchmark::State& state) {
    MenuTimers menu;
    for (auto _ : state)
        menu.upgrades->Update();
    state.counters["pending"] = menu.pending();
}
BENCHMARK(BM_UpgradeCarsWith64Timers);

void BM_AddFuel(benchmark::State& state) {
    MenuTimers menu;
    for (auto _ : state)
        menu.fuel->Update();
}
BENCHMARK(BM_AddFuel);

// The figure the menu is held to: both components' frame, at most 10 µs together.
void BM_MenuTimersFrame(benchmark::State& state) {
    MenuTimers menu;
    for (auto _ : state) {
        menu.upgrades->Update();
        menu.fuel->Update();
    }
    state.counters["pending"] = menu.pending();
}
BENCHMARK(BM_MenuTimersFrame);

}  // namespace
}  // namespace rd
