// SurfaceTextures: layers named once and painted only when asked for, each followed by its
// blurred far copy.
#include <gtest/gtest.h>

#include <vector>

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

// A scene that names its layers holds no picture: a run that draws nothing paints nothing.
TEST(SurfaceTextures, ALayerIsNamedOnceAndPaintedOnlyWhenAskedFor) {
    const int layer = SurfaceTextures::Get("halves", Halves);
    EXPECT_EQ(SurfaceTextures::Get("halves", Halves), layer);
    EXPECT_NE(SurfaceTextures::Get("other", Halves), layer);
    EXPECT_EQ(SurfaceTextures::count(), 4) << "each layer and its far copy";
    EXPECT_EQ(painted, 0);
    EXPECT_EQ(Red(SurfaceTextures::Picture(layer), SurfaceTextures::kSize - 1, 0), 255);
    EXPECT_EQ(painted, 1);
}

// An upload takes the layers added since the last one, in order, each painting giving a layer
// and its far copy.
TEST(SurfaceTextures, PaintHandsOverTheLayersFromTheFirstAskedFor) {
    SurfaceTextures::Get("halves", Halves);
    const int second = SurfaceTextures::Get("other", Halves);
    std::vector<int> taken;
    const auto take = [&taken](int layer, const PixelImage& picture) {
        taken.push_back(layer);
        EXPECT_EQ(picture.rgba.size(),
                  static_cast<std::size_t>(SurfaceTextures::kSize) * SurfaceTextures::kSize * 4);
    };
    SurfaceTextures::Paint(second, take);
    EXPECT_EQ(taken, (std::vector<int>{3, 4}));
    EXPECT_EQ(painted, 1);
    taken.clear();
    SurfaceTextures::Paint(1, take);
    EXPECT_EQ(taken, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(painted, 3);
}

// The far copy softens the edge between the halves, round the wrap too, and keeps the flat
// parts as they were.
TEST(SurfaceTextures, TheFarCopyIsTheLayerBlurred) {
    const int layer = SurfaceTextures::Get("halves", Halves);
    const PixelImage sharp = SurfaceTextures::Picture(layer);
    const PixelImage far = SurfaceTextures::Picture(layer + 1);
    constexpr int kMiddle = SurfaceTextures::kSize / 2;
    EXPECT_EQ(Red(sharp, kMiddle - 1, 10), 0);
    EXPECT_EQ(Red(far, kMiddle - 1, 10), 255 * 3 / 8);  // three of the eight texels round it
    EXPECT_GT(Red(far, 1, 10), 0) << "the edge where the layer wraps is softened too";
    EXPECT_EQ(Red(far, kMiddle / 2, 10), 0);
    EXPECT_EQ(Red(far, kMiddle + kMiddle / 2, 10), 255);
}

}  // namespace
}  // namespace rd
