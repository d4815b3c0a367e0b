// The renderer's shortcuts (distance bands, coarse far meshes) against the plain way, on the same
// frame of each city's driving scene and of the menu scene at 1280 × 720: the pictures differ
// by no more than a player could notice.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ostream>

#include "ScenePictureFixture.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {
namespace {

struct LookCase {
    const char* name;
    int city;  // -1: the menu scene
    int car;
};

void PrintTo(const LookCase& c, std::ostream* os) {
    *os << c.name;
}

// How far apart two pictures of one size are: the mean difference of a channel (in steps of
// 1/255) and the share of pixels where some channel is more than kClearStep apart.
struct Difference {
    static constexpr int kClearStep = 24;
    double meanStep = 0;
    double clearShare = 0;
};

Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    const std::size_t pixels = a.rgba.size() / 4;
    if (pixels == 0 || a.rgba.size() != b.rgba.size()) return {255, 1};
    long long sum = 0;
    std::size_t clear = 0;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c) {
            const int step = std::abs(a.rgba[p * 4 + c] - b.rgba[p * 4 + c]);
            sum += step;
            worst = std::max(worst, step);
        }
        clear += worst > Difference::kClearStep;
    }
    d.meanStep = static_cast<double>(sum) / static_cast<double>(pixels * 3);
    d.clearShare = static_cast<double>(clear) / static_cast<double>(pixels);
    return d;
}

class SceneShortcutsPictureTest : public ScenePictureFixture,
                                  public ::testing::WithParamInterface<LookCase> {
  protected:
    void Open(const LookCase& look) {
        PlayerPrefs::SetString("LoginMode", "Guest");
        PlayerPrefs::SetString("PlayerNickName", "Sam");
        GameShop::IS().InitShop();
        if (look.city < 0) {
            GameShop::IS().Save();
            SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
            Load(kGameUiScene, BuildGameUiScene);
            Frame(40);
            return;
        }
        // A few seconds down the road with the automatic driver, traffic and scenery out.
        GameShop::IS().isAuto = true;
        GameShop::IS().isSenser = false;
        GameShop::IS().CarSel = look.car;
        GameShop::IS().mGameLoc = look.city;
        Load(kGamePlayScene, BuildGamePlayScene);
        Tap("GamePlayCanvas/StartPanel/Start");
        Frame(300);
    }
    // The 3-D view of the scene as it stands now, with or without the shortcuts.
    PixelImage DrawScene(bool shortcuts) {
        RenderFrame frame;
        frame.shortcuts = shortcuts;
        frame.Gather(kWidth, kHeight);
        renderer->backend().DrawScene(frame);
        auto image = renderer->backend().Capture();
        EXPECT_TRUE(image);
        return image ? *image : PixelImage{};
    }
};

TEST_P(SceneShortcutsPictureTest, LookTheSameAsThePlainWay) {
    ASSERT_NO_FATAL_FAILURE(Open(GetParam()));
    const PixelImage plain = DrawScene(false);
    const PixelImage quick = DrawScene(true);
    ASSERT_EQ(plain.width, kWidth);
    ASSERT_EQ(plain.height, kHeight);
    EXPECT_GT(ColourCount(plain), 100u) << "a blank or flat picture";
    if (const char* keep = std::getenv("RD_KEEP_PICTURES"); keep && *keep) {
        plain.SavePng(std::string(keep) + "/shortcuts-" + GetParam().name + "-plain.png");
        quick.SavePng(std::string(keep) + "/shortcuts-" + GetParam().name + "-quick.png");
    }
    // A far tower's silhouette a pixel off here and there, a coplanar face that now wins its
    // tie: a fifth of a step on average at most, and at most one pixel in 700 clearly apart
    // (a shadow's soft corner cut off shows as twice that).
    const Difference d = Compare(plain, quick);
    std::printf("%s: mean %.3f steps, %.4f %% of pixels clearly apart\n", GetParam().name,
                d.meanStep, d.clearShare * 100);
    EXPECT_LT(d.meanStep, 0.2) << GetParam().name;
    EXPECT_LT(d.clearShare, 0.0015) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneShortcutsPictureTest,
                         ::testing::Values(LookCase{"NewYork", 0, 0}, LookCase{"Dubai", 1, 5},
                                           LookCase{"Toronto", 2, 10}, LookCase{"CapeTown", 3, 15},
                                           LookCase{"Menu", -1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd::test
