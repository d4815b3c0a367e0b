// The render scale in pictures: at 0.5 the 3-D view is the half-size picture stretched over the
// window, while the interface keeps the window's own pixels.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "GlFixture.hpp"
#include "TestCity.hpp"
#include "platform/render/RenderScale.hpp"

namespace rd::test {
namespace {

struct Drawn {
    PixelImage picture;
    float sceneScale = 0;
};

// The test city with its HUD, drawn in a fresh window of this size at this scale.
Drawn DrawCity(int width, int height, RenderScaleChoice choice) {
    RenderScale::Set(choice);
    Drawn drawn;
    std::unique_ptr<SdlWindow> window = OpenOffscreenTestWindow(width, height);
    EXPECT_TRUE(window);
    if (!window) return drawn;
    {
        Engine engine(7);
        auto backend = GlRenderBackend::Create(*window);
        EXPECT_TRUE(backend);
        if (!backend) return drawn;
        GlRenderBackend* gl = backend.get();
        InstallUi(engine, OpenSystemFont());
        RenderSystem* renderer = InstallRenderer(engine, std::move(backend));
        SceneManager::Register("City", [] {
            BuildTestCity();
            BuildTestHud();
        });
        SceneManager::LoadScene("City");
        for (int i = 0; i < 3; ++i)
            engine.RunFrame(1.0 / 60);
        renderer->RequestCapture();
        engine.RunFrame(1.0 / 60);
        if (renderer->lastCapture()) drawn.picture = *renderer->lastCapture();
        drawn.sceneScale = gl->sceneScale();
    }
    RenderScale::Set(RenderScaleChoice::Fixed(1));
    if (const char* folder = std::getenv("RD_KEEP_PICTURES")) {
        drawn.picture.SavePng(std::string(folder) + "/scale-" + std::to_string(width) + "-" +
                              RenderScaleText(choice) + ".png");
    }
    return drawn;
}

// Twice the size, each pixel mixed from the four nearest of the source as a smoothed stretch
// samples them (pixel centres, edges clamped).
PixelImage Stretched(const PixelImage& source) {
    PixelImage out;
    out.width = source.width * 2;
    out.height = source.height * 2;
    out.rgba.resize(static_cast<std::size_t>(out.width) * out.height * 4);
    const auto clampX = [&](int x) { return std::clamp(x, 0, source.width - 1); };
    const auto clampY = [&](int y) { return std::clamp(y, 0, source.height - 1); };
    for (int y = 0; y < out.height; ++y) {
        const float sy = (y + 0.5f) / 2 - 0.5f;
        const int y0 = static_cast<int>(std::floor(sy));
        const float fy = sy - y0;
        for (int x = 0; x < out.width; ++x) {
            const float sx = (x + 0.5f) / 2 - 0.5f;
            const int x0 = static_cast<int>(std::floor(sx));
            const float fx = sx - x0;
            for (int c = 0; c < 4; ++c) {
                const auto at = [&](int px, int py) {
                    return static_cast<float>(
                        source.rgba[(static_cast<std::size_t>(clampY(py)) * source.width +
                                     clampX(px)) *
                                        4 +
                                    c]);
                };
                const float top = at(x0, y0) * (1 - fx) + at(x0 + 1, y0) * fx;
                const float bottom = at(x0, y0 + 1) * (1 - fx) + at(x0 + 1, y0 + 1) * fx;
                out.rgba[(static_cast<std::size_t>(y) * out.width + x) * 4 + c] =
                    static_cast<std::uint8_t>(std::lround(top * (1 - fy) + bottom * fy));
            }
        }
    }
    return out;
}

// The mean difference of the colour channels over a rectangle of pixels, in 0 to 255.
double MeanDifference(const PixelImage& a, const PixelImage& b, int x0, int y0, int x1, int y1) {
    double sum = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            for (int c = 0; c < 3; ++c) {
                const std::size_t i = (static_cast<std::size_t>(y) * a.width + x) * 4 + c;
                sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
            }
        }
    }
    return sum / (3.0 * (x1 - x0) * (y1 - y0));
}

TEST(RenderScalePicture, AtHalfTheViewIsTheHalfSizePictureAndTheHudStaysSharp) {
    const Drawn full = DrawCity(1280, 720, RenderScaleChoice::Fixed(1));
    const Drawn half = DrawCity(1280, 720, RenderScaleChoice::Fixed(0.5f));
    const Drawn small = DrawCity(640, 360, RenderScaleChoice::Fixed(1));
    ASSERT_EQ(full.picture.width, 1280);
    ASSERT_EQ(half.picture.width, 1280);
    ASSERT_EQ(small.picture.width, 640);
    EXPECT_EQ(full.sceneScale, 1.0f);
    EXPECT_EQ(half.sceneScale, 0.5f);
    const PixelImage stretched = Stretched(small.picture);

    // The road and the buildings between the HUD's top row and its strip of sprites: the
    // half-size window's picture stretched, not the full one's.
    const double halfOff = MeanDifference(half.picture, stretched, 0, 140, 1280, 600);
    const double fullOff = MeanDifference(full.picture, stretched, 0, 140, 1280, 600);
    EXPECT_LT(halfOff, 0.5) << "the view at half size, stretched";
    EXPECT_GT(fullOff, 1.0) << "the full view has edges a stretched one has not";

    // The score panel's letters: the window's own pixels at either scale, where a stretched
    // interface would be blurred.
    const double textOff = MeanDifference(half.picture, full.picture, 28, 28, 312, 82);
    const double blurred = MeanDifference(stretched, full.picture, 28, 28, 312, 82);
    // (Only the panel's slight see-through differs: measured 0.16, against 18 stretched.)
    EXPECT_LT(textOff, 1.0);
    EXPECT_GT(blurred, 8.0);
}

}  // namespace
}  // namespace rd::test
