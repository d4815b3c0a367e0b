// Tests of which frames the renderer draws and what the interface does for them: a frame that
// is not shown costs one layout pass and no draw list, unless a picture is asked of it.
#include <gtest/gtest.h>

#include "platform/core/EngineFixture.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/ui/UiBuilder.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd::test {
namespace {

class DrawnFrame : public EngineFixture {
  protected:
    DrawnFrame() {
        InstallInput(*engine);
        ui = InstallUi(*engine);
        auto counting = std::make_unique<NullRenderBackend>();
        backend = counting.get();
        renderer = InstallRenderer(*engine, std::move(counting));
        LoadScene([] {
            UiNode canvas = MakeCanvas();
            canvas.AddImage("Coin", "coin").Size(80, 80);
            canvas.AddLabel("Score", "31", 40).Size(200, 60).At(0, 100);
        });
    }

    UiSystem* ui = nullptr;
    NullRenderBackend* backend = nullptr;
    RenderSystem* renderer = nullptr;
};

TEST_F(DrawnFrame, OnlyAShownFrameOrOneAPictureIsAskedOfDrawsTheInterface) {
    struct Case {
        const char* what;
        FrameDrawing drawing;
        bool picture;
        bool drawn;
        unsigned layoutPasses;  // one for the pointer events, one more for the draw list
    };
    const Case cases[] = {
        {"shown", FrameDrawing::Draw, false, true, 2},
        {"not shown", FrameDrawing::Skip, false, false, 1},
        {"not shown, a picture asked of it", FrameDrawing::Skip, true, true, 2},
        {"shown, a picture asked of it", FrameDrawing::Draw, true, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int framesBefore = backend->frames();
        const unsigned passBefore = ui->layout().pass();
        if (c.picture) renderer->RequestCapture();
        engine->RunFrame(kFrame, c.drawing);
        EXPECT_EQ(backend->frames() - framesBefore, c.drawn ? 1 : 0);
        EXPECT_EQ(ui->layout().pass() - passBefore, c.layoutPasses);
        if (c.drawn) {
            EXPECT_EQ(backend->lastUiItemCount(), 2u) << "the coin and the score";
        }
        EXPECT_FALSE(renderer->capturePending()) << "the picture was taken in this frame";
    }
}

}  // namespace
}  // namespace rd::test
