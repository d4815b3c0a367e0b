// Pictures of the quick-start menu: the showroom with the selected car under the sky, the menu over
// it.
#include <gtest/gtest.h>

#include "ScenePictureFixture.hpp"
#include "profile/GameShop.hpp"
#include "scenes/QuickStartScene.hpp"

namespace rd::test {
namespace {

using QuickStartPictureTest = ScenePictureFixture;

TEST_F(QuickStartPictureTest, ShowsTheShowroomFloorSkyAndMenuText) {
    GameShop::IS().InitShop();
    Load(kQuickStartScene, BuildQuickStartScene);
    Frame(60);  // menus open with an animation
    const PixelImage image = CaptureToPng("quickstart");
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_GT(ColourCount(image), 300u) << "a blank or flat picture";
    // The floor and the stand under the car fill the lower middle.
    EXPECT_GT(Share(image, 0.3f, 0.8f, 0.7f, 0.95f, IsGreyish), 0.5f) << "no floor";
    // The sky behind the showroom over the top edge.
    auto sky = [](Color c) { return c.b > c.r + 0.08f && c.b > 0.6f; };
    EXPECT_GT(Share(image, 0.1f, 0.0f, 0.9f, 0.06f, sky), 0.9f) << "no sky";

    const int withText = LabelColourPixels(image);
    ShowLabels(false);
    const int withoutText = LabelColourPixels(CaptureToPng("quickstart-notext"));
    EXPECT_GT(withText - withoutText, 300)
        << withText << " text-coloured pixels with labels, " << withoutText << " without";
}

}  // namespace
}  // namespace rd::test
