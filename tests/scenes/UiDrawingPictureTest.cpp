// The interface drawn the fast way against the straightforward drawing, over the same 3-D view:
// the HUD while driving and menu screens with clipped lists, fill bars and shadowed labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "ScenePictureFixture.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/backends/GlUiRenderer.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiDrawList.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {
namespace {

// How far two pictures differ: the largest channel difference of any pixel, in 1/255, and how
// many pixels differ by more than the rounding of an 8-bit blend (2/255).
struct Difference {
    int largest = 0;
    int pixelsOff = 0;
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;  // around the pixels off, from the top-left
};

Difference Compare(const PixelImage& a, const PixelImage& b) {
    Difference d;
    for (std::size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        int worst = 0;
        for (std::size_t c = 0; c < 3; ++c)
            worst = std::max(worst, std::abs(int{a.rgba[i + c]} - int{b.rgba[i + c]}));
        d.largest = std::max(d.largest, worst);
        if (worst <= 2) continue;
        ++d.pixelsOff;
        const int x = static_cast<int>(i / 4) % a.width, y = static_cast<int>(i / 4) / a.width;
        d.x0 = std::min(d.x0, x);
        d.y0 = std::min(d.y0, y);
        d.x1 = std::max(d.x1, x);
        d.y1 = std::max(d.y1, y);
    }
    return d;
}

class UiDrawingPictureTest : public ScenePictureFixture {
  protected:
    void SetUp() override {
        ScenePictureFixture::SetUp();
        ASSERT_TRUE(fast->Init());
        ASSERT_TRUE(reference->Init());
        ASSERT_TRUE(reference->SetReferenceDrawing(true));
    }
    void TearDown() override {
        fast.reset();  // while the context still exists
        reference.reset();
        ScenePictureFixture::TearDown();
    }

    PixelImage DrawnBy(GlUiRenderer& ui, const UiDrawList& list) {
        renderer->backend().DrawScene(renderer->frame());
        ui.Draw(list, kWidth, kHeight);
        return renderer->backend().Capture().value_or(PixelImage{});
    }

    // The picture as it stands drawn both ways, within 2/255 a channel (the straightforward
    // drawing rounds each shadow to 8 bits before its letters blend over it). A letter's shadow
    // is drawn with the letter, so where the next letter's shadow would reach under a letter of
    // tightly set text it lies on top of it instead: up to 16 pixels may differ more, fewer
    // than the ink of a full stop.
    void ExpectSamePicture(const char* name) {
        const UiDrawList list = ui->drawList();
        ASSERT_FALSE(list.items.empty()) << name;
        const PixelImage expected = DrawnBy(*reference, list);
        const PixelImage drawn = DrawnBy(*fast, list);
        ASSERT_EQ(drawn.rgba.size(), expected.rgba.size()) << name;
        const Difference d = Compare(drawn, expected);
        if (const char* keep = std::getenv("RD_KEEP_PICTURES")) {
            drawn.SavePng(std::string(keep) + "/ui-" + name + "-fast.png");
            expected.SavePng(std::string(keep) + "/ui-" + name + "-reference.png");
        }
        EXPECT_LE(d.pixelsOff, 16) << name << ": off by up to " << d.largest << "/255 in " << d.x0
                                   << "," << d.y0 << " - " << d.x1 << "," << d.y1;
        EXPECT_LE(fast->lastDrawCalls(), reference->lastDrawCalls()) << name;
    }

    std::unique_ptr<GlUiRenderer> fast = std::make_unique<GlUiRenderer>();
    std::unique_ptr<GlUiRenderer> reference = std::make_unique<GlUiRenderer>();
};

TEST_F(UiDrawingPictureTest, TheHudWhileDrivingLooksAsDrawnItemByItem) {
    GameShop::IS().InitShop();
    GameShop::IS().isAuto = true;
    Load(kGamePlayScene, BuildGamePlayScene);
    Tap("GamePlayCanvas/StartPanel/Start");
    Frame(240);
    ExpectSamePicture("hud");
}

TEST_F(UiDrawingPictureTest, MenuScreensLookAsDrawnItemByItem) {
    GameUi* menu = OpenGuestMenu();
    ASSERT_NE(menu, nullptr);
    const struct {
        const char* name;
        Scr screen;
    } shots[] = {{"main", Scr::MenuScr},
                 {"cities", Scr::GameLocScr},
                 {"shop", Scr::ShopScr},
                 {"settings", Scr::SettingScr},
                 {"loading", Scr::GameLoading}};
    for (const auto& shot : shots) {
        menu->setScreen(shot.screen);
        Frame(30);
        ExpectSamePicture(shot.name);
    }
}

}  // namespace
}  // namespace rd::test
