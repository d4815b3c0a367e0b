// Pictures of the driving scene: the start screen tapped away, then a few seconds of driving.
#include <gtest/gtest.h>

#include "ScenePictureFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/math/Mathf.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"

namespace rd::test {
namespace {

struct CityRun {
    const char* name;
    int city;
    int car;
    bool night;  // New York is driven at night
};

// Asphalt: grey by day; at night dark grey, or warmed where the lamps and headlamps light it.
bool IsRoad(Color c, bool night) {
    if (!night) return IsGreyish(c);
    const float hi = Mathf::Max(c.r, Mathf::Max(c.g, c.b));
    const float lo = Mathf::Min(c.r, Mathf::Min(c.g, c.b));
    return hi < 0.8f && lo > 0.02f && (hi - lo < 0.1f || (hi - lo < 0.25f && c.r >= c.b));
}

void PrintTo(const CityRun& c, std::ostream* os) {
    *os << c.name;
}

class GamePlayPictureTest : public ScenePictureFixture,
                            public ::testing::WithParamInterface<CityRun> {
  protected:
    // As the menu leaves the profile before a run, with the automatic driver on.
    void Drive(const CityRun& run) {
        GameShop::IS().InitShop();
        GameShop::IS().isAuto = true;
        GameShop::IS().isSenser = false;
        GameShop::IS().CarSel = run.car;
        GameShop::IS().mGameLoc = run.city;
        Load(kGamePlayScene, BuildGamePlayScene);
        Tap("GamePlayCanvas/StartPanel/Start");
        player = GameObject::Find("Player");
        ASSERT_NE(player, nullptr);
        startZ = player->transform()->position().z;
        Frame(300);
    }

    GameObject* player = nullptr;
    float startZ = 0;
};

TEST_P(GamePlayPictureTest, ShowsRoadSkyAndHudWhileDriving) {
    const CityRun& run = GetParam();
    ASSERT_NO_FATAL_FAILURE(Drive(run));
    EXPECT_GT(player->transform()->position().z, startZ + 20) << "the vehicle did not drive";

    const PixelImage image = CaptureToPng(std::string("gameplay-") + run.name);
    ASSERT_EQ(image.width, kWidth);
    ASSERT_EQ(image.height, kHeight);
    EXPECT_GT(ColourCount(image), 300u) << "a blank or flat picture";
    // The road runs ahead of the vehicle: the lower middle, just above the car, is asphalt.
    auto road = [&run](Color c) { return IsRoad(c, run.night); };
    EXPECT_GT(Share(image, 0.38f, 0.42f, 0.62f, 0.53f, road), 0.6f) << "no road ahead";
    // The sky over the middle of the top edge, between the buildings: light blue by day,
    // deep blue at night.
    auto daySky = [](Color c) { return c.b > c.r + 0.08f && c.b > 0.6f; };
    auto nightSky = [](Color c) { return c.b > c.r + 0.05f && c.b < 0.45f; };
    EXPECT_GT(Share(image, 0.475f, 0.0f, 0.515f, 0.1f, run.night ? +nightSky : +daySky), 0.8f)
        << "no sky";

    // HUD text: hiding the labels takes their pixels away.
    const int withText = LabelColourPixels(image);
    ShowLabels(false);
    const int withoutText =
        LabelColourPixels(CaptureToPng(std::string("gameplay-notext-") + run.name));
    EXPECT_GT(withText - withoutText, 300)
        << withText << " text-coloured pixels with labels, " << withoutText << " without";
}

INSTANTIATE_TEST_SUITE_P(Cities, GamePlayPictureTest,
                         ::testing::Values(CityRun{"NewYork", 0, 0, true},
                                           CityRun{"Dubai", 1, 5, false},
                                           CityRun{"Toronto", 2, 10, false},
                                           CityRun{"CapeTown", 3, 15, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd::test
