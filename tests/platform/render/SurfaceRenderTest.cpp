// The GL renderer's painted layers and pools of light: pictures of small scenes, checked by pixel.
#include <gtest/gtest.h>

#include "GlFixture.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/GroundLight.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/render/SurfaceTextures.hpp"

namespace rd::test {
namespace {

class SurfaceRenderTest : public GlFixture {
  protected:
    // A camera looking straight down at a grey floor 10 units below, nothing else lit but
    // the ambient light, no fog.
    static MeshRenderer* Floor() {
        RenderSettings::current().fog = false;
        RenderSettings::current().ambientLight = Color::Bytes(128, 128, 128);
        GameObject* eye = GameObject::Create("Camera");
        eye->transform()->SetPosition({0, 10, 0});
        eye->transform()->SetRotation(Quaternion::Euler(90, 0, 0));
        auto* camera = eye->AddComponent<Camera>();
        camera->SetClearFlags(CameraClearFlags::SolidColor);
        camera->SetBackgroundColor(Color::black());
        GameObject* floor = GameObject::Create("Floor");
        floor->transform()->SetLocalScale({40, 0.1f, 40});
        floor->transform()->SetPosition({0, -0.05f, 0});
        return floor->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::white());
    }
    static float Brightness(Color c) { return c.r + c.g + c.b; }
};

// Left half black, right half white, a glowing band along the top.
void HalfAndHalf(PixelImage& image) {
    for (int y = 0; y < image.height; ++y) {
        for (int x = 0; x < image.width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            const std::uint8_t v = x < image.width / 2 ? 0 : 255;
            p[0] = p[1] = p[2] = v;
            p[3] = y < image.height / 8 ? 255 : 0;
        }
    }
}

TEST_F(SurfaceRenderTest, APaintedLayerStretchedOverAFaceShowsAsPainted) {
    LoadScene([] {
        Floor()->SetSurface({SurfaceTextures::Get("test-halves", HalfAndHalf), 0, 0, false});
    });
    const PixelImage image = Capture();
    // Seen from above the top face's u runs with x: the dark half on the left.
    EXPECT_LT(Brightness(image.At(width / 4, height / 2)), 0.2f);
    EXPECT_GT(Brightness(image.At(width * 3 / 4, height / 2)), 1.0f);
}

// The right half black, the left white: HalfAndHalf the other way round.
void Mirrored(PixelImage& image) {
    HalfAndHalf(image);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        for (std::size_t c = 0; c < 3; ++c)
            image.rgba[i + c] = static_cast<std::uint8_t>(255 - image.rgba[i + c]);
    }
}

// A scene built after the first frames adds a layer: the renderer grows its layers, and the
// floor drawn before keeps its picture (the layers it had are copied, not painted again).
TEST_F(SurfaceRenderTest, ALayerAddedLaterShowsAndTheEarlierOnesStay) {
    int painted = 0;
    const auto counted = [&painted](void (*paint)(PixelImage&)) {
        return [&painted, paint](PixelImage& image) {
            ++painted;
            paint(image);
        };
    };
    MeshRenderer* floor = nullptr;
    LoadScene([&] {
        floor = Floor();
        floor->SetSurface({SurfaceTextures::Get("test-halves", counted(HalfAndHalf)), 0, 0, false});
    });
    EXPECT_EQ(painted, 1);
    floor->SetSurface({SurfaceTextures::Get("test-mirrored", counted(Mirrored)), 0, 0, false});
    const PixelImage mirrored = Capture();
    EXPECT_EQ(painted, 2) << "the first layer was painted again";
    EXPECT_GT(Brightness(mirrored.At(width / 4, height / 2)), 1.0f);
    EXPECT_LT(Brightness(mirrored.At(width * 3 / 4, height / 2)), 0.2f);
    floor->SetSurface({SurfaceTextures::Get("test-halves", HalfAndHalf), 0, 0, false});
    const PixelImage halves = Capture();
    EXPECT_LT(Brightness(halves.At(width / 4, height / 2)), 0.2f);
    EXPECT_GT(Brightness(halves.At(width * 3 / 4, height / 2)), 1.0f);
}

TEST_F(SurfaceRenderTest, ARepeatedLayerTilesByWorldUnitsAndGlowsOnlyWhereItsAlphaSays) {
    MeshRenderer* floor = nullptr;
    LoadScene([&] {
        floor = Floor();
        // Once every 4 units: the 40-unit floor shows ten pairs of halves across.
        floor->SetSurface({SurfaceTextures::Get("test-halves", HalfAndHalf), 4, 4, false});
    });
    const PixelImage day = Capture();
    int changes = 0;
    for (int x = 1; x < width; ++x) {
        const bool bright = Brightness(day.At(x, height / 2 + 5)) > 0.6f;
        changes += bright != (Brightness(day.At(x - 1, height / 2 + 5)) > 0.6f);
    }
    EXPECT_GE(changes, 8) << "the layer did not repeat across the floor";
    // At night the top band of each tile glows even on its dark half.
    RenderSettings::current().surfaceGlow = Color::Bytes(255, 200, 100);
    const PixelImage night = Capture();
    int glowing = 0;
    int dark = 0;
    for (int y = 0; y < height; y += 2) {
        for (int x = 0; x < width; x += 2) {
            const Color before = day.At(x, y);
            if (Brightness(before) > 0.1f) continue;
            ++dark;
            glowing += night.At(x, y).r > 0.5f;
        }
    }
    ASSERT_GT(dark, 1000);
    EXPECT_GT(glowing, dark / 16) << "no glowing band";
    EXPECT_LT(glowing, dark / 4) << "glowing where the alpha is zero";
}

TEST_F(SurfaceRenderTest, APoolOfLightBrightensTheFloorUnderItOnly) {
    GroundLight* lamp = nullptr;
    LoadScene([&] {
        Floor();
        RenderSettings::current().groundLightStrength = 1;
        GameObject* post = GameObject::Create("Lamp");
        post->transform()->SetPosition({5, 0, 0});
        lamp = post->AddComponent<GroundLight>(Vector2{4, 4}, Vector3{}, Color::red());
    });
    const PixelImage lit = Capture();
    // x = 5 of the 40-unit floor seen across about 11.5 units of view each side of the middle.
    const Color under = lit.At(width / 2 + width * 61 / 250, height / 2);
    const Color away = lit.At(width / 2 - width * 61 / 250, height / 2);
    EXPECT_GT(under.r, away.r + 0.3f) << "no red light under the lamp";
    EXPECT_NEAR(under.g, away.g, 0.02f) << "the light adds its own colour only";
    lamp->SetColor(Color::clear());
    const PixelImage dark = Capture();
    EXPECT_NEAR(dark.At(width / 2 + width * 61 / 250, height / 2).r, away.r, 0.02f);
}

}  // namespace
}  // namespace rd::test
