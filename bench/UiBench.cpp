// UiBench: layout and pointer-event dispatch, and the draw list, for a screen of 200 widgets.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"

namespace rd {
namespace {

// Four open panels stacked, each with 15 labelled buttons (two widgets each),
// 10 images and 10 labels: 200 widgets in all.
struct Screen200 {
    std::vector<GameObject*> buttons;
    int clicks = 0;

    Screen200() {
        UiNode canvas = MakeCanvas("Menu");
        for (int p = 0; p < 4; ++p) {
            UiNode panel = canvas.AddPanel("Panel" + std::to_string(p));
            for (int i = 0; i < 15; ++i) {
                UiNode button = panel.AddButton("Button" + std::to_string(i), "PLAY")
                                    .Anchor({0, 1})
                                    .At(20 + 80.0f * static_cast<float>(i % 5),
                                        -20 - 70.0f * static_cast<float>(i / 5))
                                    .Size(70, 60);
                button.Get<Button>()->onClick.AddListener([this] { ++clicks; });
                buttons.push_back(button.object());
            }
            for (int i = 0; i < 10; ++i)
                panel.AddImage("Star" + std::to_string(i), "star").At(-300 + 60.0f * i, 0);
            for (int i = 0; i < 10; ++i)
                panel.AddLabel("Text" + std::to_string(i), "COINS 1000").At(0, -200 + 30.0f * i);
        }
    }
};

// One frame's pointer: moving over the screen, pressing and releasing a button now and then.
PointerFrame FrameAt(int i, Vector2 button) {
    PointerFrame frame;
    PointerSample mouse;
    mouse.id = -1;
    const int phase = i % 30;
    mouse.position = phase < 2 ? button : Vector2{static_cast<float>(i % 1280), 300};
    mouse.down = phase == 0;
    mouse.up = phase == 1;
    frame.pointers.push_back(mouse);
    return frame;
}

void BM_LayoutAndDispatch200Widgets(benchmark::State& state) {
    Engine engine(1);
    InstallInput(engine);
    UiSystem* ui = InstallUi(engine, OpenSystemFont());
    Screen200 screen;
    engine.RunFrame(1.0 / 60.0);
    const Rect target = screen.buttons[3 * 15 + 7]->GetComponent<RectTransform>()->screenRect();
    int i = 0;
    for (auto _ : state) {
        ui->Dispatch(FrameAt(i++, target.center()));
        benchmark::DoNotOptimize(screen.clicks);
    }
    // One click per 30 frames shows the presses really reach the button.
    state.counters["clicks"] = screen.clicks;
    state.counters["widgets_visited"] = ui->layout().visitedCount();
}
BENCHMARK(BM_LayoutAndDispatch200Widgets);

void BM_LayoutAndDrawList200Widgets(benchmark::State& state) {
    Engine engine(1);
    InstallInput(engine);
    UiSystem* ui = InstallUi(engine, OpenSystemFont());
    Screen200 screen;
    engine.RunFrame(1.0 / 60.0);
    for (auto _ : state) {
        ui->BuildDrawList();
        benchmark::DoNotOptimize(ui->drawList().items.data());
    }
    state.counters["items"] = static_cast<double>(ui->drawList().items.size());
}
BENCHMARK(BM_LayoutAndDrawList200Widgets);

}  // namespace
}  // namespace rd
