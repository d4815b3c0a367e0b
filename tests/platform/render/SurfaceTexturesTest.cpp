// SurfaceTextures: layers painted once by name, each followed by its blurred far copy.
#include <gtest/gtest.h>

#include "platform/render/SurfaceTextures.hpp"

namespace rd {
namespace {

int painted = 0;

// Black left of the middle column, white from it on.
void Halves(PixelImage& image) {
    ++painted;
    for (int y = 0; y < image.height; ++y) {
        for (int x = image.width / 2; x < image.width; ++x) {
            std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
            p[0] = p[1] = p[2] = p[3] = 255;
        }
    }
}

int Red(const PixelImage& image, int x, int y) {
    return image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
}

TEST(SurfaceTextures, ALayerIsPaintedOnceAndFoundAgainByName) {
    const int layer = SurfaceTextures::Get("halves", Halves);
    EXPECT_EQ(SurfaceTextures::Get("halves", Halves), layer);
    EXPECT_EQ(painted, 1);
    EXPECT_NE(SurfaceTextures::Get("other", Halves), layer);
    EXPECT_EQ(painted, 2);
    EXPECT_EQ(SurfaceTextures::layers().size(), 4u) << "each layer and its far copy";
}

// The far copy softens the edge between the halves, round the wrap too, and keeps the flat
// parts as they were.
TEST(SurfaceTextures, TheFarCopyIsTheLayerBlurred) {
    const int layer = SurfaceTextures::Get("halves", Halves);
    const PixelImage& sharp = SurfaceTextures::layers()[layer - 1];
    const PixelImage& far = SurfaceTextures::layers()[layer];
    constexpr int kMiddle = SurfaceTextures::kSize / 2;
    EXPECT_EQ(Red(sharp, kMiddle - 1, 10), 0);
    EXPECT_EQ(Red(far, kMiddle - 1, 10), 255 * 3 / 8);  // three of the eight texels round it
    EXPECT_GT(Red(far, 1, 10), 0) << "the edge where the layer wraps is softened too";
    EXPECT_EQ(Red(far, kMiddle / 2, 10), 0);
    EXPECT_EQ(Red(far, kMiddle + kMiddle / 2, 10), 255);
}

}  // namespace
}  // namespace rd
