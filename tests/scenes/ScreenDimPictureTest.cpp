// A menu screen's full-screen dim mixed into the 3-D view as it is drawn, against the dim
// blended over the finished view as an interface item: the same picture within rounding.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "ScenePictureFixture.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderFrame.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {
namespace {

// The largest difference of a channel anywhere in the picture, in steps of 1/255.
int LargestStep(const PixelImage& a, const PixelImage& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255;
    int largest = 0;
    for (std::size_t i = 0; i < a.rgba.size(); ++i) {
        if (i % 4 != 3) largest = std::max(largest, std::abs(int{a.rgba[i]} - int{b.rgba[i]}));
    }
    return largest;
}

class ScreenDimPictureTest : public ScenePictureFixture {
  protected:
    // The frame the game just drew, with the dim in the 3-D view, and the same frame drawn
    // again with the dim blended over it as the interface's first item.
    void ExpectSamePicture(const char* name) {
        renderer->RequestCapture();
        Frame();
        ASSERT_TRUE(renderer->lastCapture()) << name;
        const PixelImage folded = *renderer->lastCapture();
        EXPECT_GT(renderer->frame().tint.amount, 0) << name << ": the dim was not folded";
        RenderFrame plain = renderer->frame();
        plain.tint = {};
        renderer->backend().DrawScene(plain);
        renderer->backend().DrawUi(ui->drawList(), 0);
        const PixelImage blended = renderer->backend().Capture().value_or(PixelImage{});
        if (const char* keep = std::getenv("RD_KEEP_PICTURES"); keep && *keep) {
            folded.SavePng(std::string(keep) + "/dim-" + name + "-folded.png");
            blended.SavePng(std::string(keep) + "/dim-" + name + "-blended.png");
        }
        EXPECT_GT(ColourCount(folded), 100u) << name << ": a blank or flat picture";
        // Blended, the view is rounded to 8 bits before the dim goes over it; folded, once.
        const int step = LargestStep(folded, blended);
        std::printf("%s: off by up to %d/255\n", name, step);
        EXPECT_LE(step, 2) << name;
    }
};

TEST_F(ScreenDimPictureTest, MenuScreensLookAsWithTheDimBlendedOver) {
    GameUi* menu = OpenGuestMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* name;
        Scr screen;
    } shots[] = {
        {"main", Scr::MenuScr}, {"cities", Scr::GameLocScr}, {"settings", Scr::SettingScr}};
    for (const auto& shot : shots) {
        menu->setScreen(shot.screen);
        Frame(30);
        ExpectSamePicture(shot.name);
    }
}

// The driving HUD has no full-screen dim: nothing is folded and the view is not tinted.
TEST_F(ScreenDimPictureTest, TheHudWhileDrivingIsDrawnAsItIs) {
    GameShop::IS().InitShop();
    GameShop::IS().isAuto = true;
    Load(kGamePlayScene, BuildGamePlayScene);
    Tap("GamePlayCanvas/StartPanel/Start");
    Frame(120);
    EXPECT_EQ(renderer->frame().tint.amount, 0);
}

}  // namespace
}  // namespace rd::test
