// The road under the vehicle over whole runs: no frame of a run shows the sky in the bottom rows,
// where only the road and the ground beside it can be.
#include <gtest/gtest.h>

#include <string>

#include "ScenePictureFixture.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderSettings.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd::test {
namespace {

class RoadUnderVehicle : public ScenePictureFixture, public ::testing::WithParamInterface<int> {
  protected:
    // A small window: the bottom rows see the same ground at any size (the field of view is
    // vertical), and a whole run is thousands of frames.
    RoadUnderVehicle() {
        windowWidth = 320;
        windowHeight = 180;
    }
    static constexpr int kBottomRows = 6;  // the gap a lost segment left was some 12 rows tall

    // Pixels of the clear colour (the sky below the horizon: drawn exactly, where sunlit sand or
    // concrete only comes near it) in the bottom rows of the picture.
    static int SkyPixelsAtTheBottom(const PixelImage& image, Color sky) {
        int count = 0;
        for (int y = image.height - kBottomRows; y < image.height; ++y) {
            for (int x = 0; x < image.width; ++x)
                count += Near(image.At(x, y), sky, 0.5f / 255) ? 1 : 0;
        }
        return count;
    }
};

TEST_P(RoadUnderVehicle, NoFrameOfAWholeRunShowsTheSkyUnderTheRoad) {
    GameShop::IS().InitShop();
    GameShop::IS().isAuto = true;
    GameShop::IS().isSenser = false;
    GameShop::IS().CarSel = 0;
    GameShop::IS().mGameLoc = GetParam();
    Load(kGamePlayScene, BuildGamePlayScene);
    // The automatic driver keeps out of the traffic, so that the run goes all the way.
    Autopilot driver(*script, *ui, DriveStyle::Clean, Autopilot::Goal{GetParam(), 0, 0});
    auto* run = GameObject::Find("GamePlayCanvas")->GetComponent<GamePlayUI>();
    // Vehicles are not drawn (they still drive and collide): the bottom rows then show the
    // road or nothing, and a cream bonnet or a lorry's sunlit side never passes for the sky.
    for (const char* name : {"Player", "Traffic"}) {
        GameObject* vehicles = GameObject::Find(name);
        ASSERT_NE(vehicles, nullptr) << name;
        for (MeshRenderer* part : vehicles->GetComponentsInChildren<MeshRenderer>(true))
            part->SetEnabled(false);
        for (BlobShadow* shadow : vehicles->GetComponentsInChildren<BlobShadow>(true))
            shadow->SetEnabled(false);
    }
    const Color sky = RenderSettings::current().skyHorizonColor;
    int frames = 0;
    int badFrames = 0;
    for (; frames < 20000 && !run->GameOverScreenShown; ++frames) {
        driver.Step();
        renderer->RequestCapture();
        Frame();
        ASSERT_TRUE(renderer->lastCapture());
        const int open = SkyPixelsAtTheBottom(*renderer->lastCapture(), sky);
        if (open > 0 && badFrames++ < 5) {
            ADD_FAILURE() << open << " sky pixels at the bottom in frame " << frames;
        }
    }
    EXPECT_TRUE(run->GameOverScreenShown) << "the run reached its end";
    EXPECT_EQ(run->GameOverText->text(), "You Won") << "all the way to the accident site";
    EXPECT_EQ(badFrames, 0) << "of " << frames << " frames";
}

constexpr const char* kCityNames[] = {"NewYork", "Dubai", "Toronto", "CapeTown"};

INSTANTIATE_TEST_SUITE_P(Cities, RoadUnderVehicle, ::testing::Values(0, 1, 2, 3),
                         [](const auto& info) { return std::string(kCityNames[info.param]); });

}  // namespace
}  // namespace rd::test
