// GlFixture: a hidden window on SDL's offscreen driver with the GL renderer in a fresh engine.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/render/PixelImage.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/GlRenderBackend.hpp"
#include "platform/render/backends/SdlWindow.hpp"
#include "platform/ui/Color.hpp"
#include "platform/ui/UiSystem.hpp"
#include "platform/ui/backends/SystemFont.hpp"

namespace rd::test {

// Keeps Mesa's libraries mapped after SDL closes them, so that the leak checker can name the
// driver's own leftovers (suppressed by module in tests/lsan-driver.supp) instead of reporting
// them from an unknown module.
void KeepGraphicsDriverLoaded();

// A hidden window of this size on SDL's offscreen driver, the driver kept loaded; null when
// no GL context could be made.
std::unique_ptr<SdlWindow> OpenOffscreenTestWindow(int width, int height);

// The share of pixels in a rectangle (fractions of the picture, from the top-left) that pass.
float Share(const PixelImage& image, float x0, float y0, float x1, float y1,
            const std::function<bool(Color)>& test);

// Each channel within the tolerance.
bool Near(Color a, Color b, float tolerance = 3 / 255.0f);

class GlFixture : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        window = OpenOffscreenTestWindow(width, height);
        ASSERT_TRUE(window) << "no offscreen GL window";
        engine = std::make_unique<Engine>(7);
        auto backend = GlRenderBackend::Create(*window);
        ASSERT_TRUE(backend);
        gl = backend.get();
        InstallUi(*engine, OpenSystemFont());
        renderer = InstallRenderer(*engine, std::move(backend));
    }
    void TearDown() override {
        engine.reset();  // GL objects go while the context still exists
        window.reset();
    }

    void LoadScene(std::function<void()> builder) {
        SceneManager::Register("Test", std::move(builder));
        ASSERT_TRUE(SceneManager::LoadScene("Test"));
        Frame();
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i)
            engine->RunFrame(kFrame);
    }
    // Renders one more frame and returns its picture.
    PixelImage Capture() {
        renderer->RequestCapture();
        Frame();
        EXPECT_TRUE(renderer->lastCapture());
        return renderer->lastCapture() ? *renderer->lastCapture() : PixelImage{};
    }

    int width = 640;
    int height = 360;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<Engine> engine;
    RenderSystem* renderer = nullptr;
    GlRenderBackend* gl = nullptr;
};

}  // namespace rd::test
