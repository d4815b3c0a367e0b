// Pictures of the menu's scenery and advertising: the road moving under the car, the shop's car
// turned by a drag, the house interstitial and the banner.
#include <gtest/gtest.h>

#include <cstdlib>

#include "ScenePictureFixture.hpp"
#include "menus/GameUi.hpp"
#include "online/HouseAds.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/services/ads/HouseAdNetwork.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {
namespace {

// Opens the game's menu in the offscreen window, works it through scripted input or direct calls,
// and judges the result from captured pictures. OpenMenu comes first in each test, since it loads
// the scene and fills the two borrowed pointers. Motion is measured by comparing two captures, and
// flat areas such as the banner or the dim by their nearness to one colour. Rectangles are
// fractions of the picture, with y counted from the top.
class MenuSceneryPictureTest : public ScenePictureFixture {
  protected:
    void OpenMenu() {
        PlayerPrefs::SetString("LoginMode", "Guest");
        PlayerPrefs::SetString("PlayerNickName", "Sam");
        GameShop::IS().InitShop();
        GameShop::IS().Save();
        // The engine owns the network, which is in place before the menu scene is built.
        house = engine->AddSystem(std::make_unique<HouseAdNetwork>(GameHouseAds()));
        SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
        Load(kGameUiScene, BuildGameUiScene);
        Frame(40);
        menu = GameObject::Find("GameUi")->GetComponent<GameUi>();
    }
    // The share of pixels in a rectangle (fractions of the picture) that changed clearly.
    static float ChangedShare(const PixelImage& a, const PixelImage& b, float x0, float y0,
                              float x1, float y1) {
        // Every second pixel is read both ways. The PLAY rectangle spans x 486 to 793 and y 374 to
        // 432, which gives 154 × 29 = 4466 samples, so its 1% limit lets at most 44 of them
        // change.
        int changed = 0;
        int all = 0;
        for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); y += 2) {
            for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); x += 2) {
                const Color p = a.At(x, y);
                const Color q = b.At(x, y);
                const float d = std::abs(p.r - q.r) + std::abs(p.g - q.g) + std::abs(p.b - q.b);
                changed += d > 0.08f;
                ++all;
            }
        }
        return all ? static_cast<float>(changed) / static_cast<float>(all) : 0;
    }
    static float ShareNear(const PixelImage& image, float x0, float y0, float x1, float y1,
                           Color colour) {
        int near = 0;
        int all = 0;
        for (int y = static_cast<int>(y0 * kHeight); y < static_cast<int>(y1 * kHeight); y += 2) {
            for (int x = static_cast<int>(x0 * kWidth); x < static_cast<int>(x1 * kWidth); x += 2) {
                const Color c = image.At(x, y);
                // 0.15 is about 38 steps of 255, summed over the channels. The banner's colour and
                // the interstitial's dim are 16 + 22 + 36 = 74 steps apart, so neither passes for
                // the other.
                near +=
                    std::abs(c.r - colour.r) + std::abs(c.g - colour.g) + std::abs(c.b - colour.b) <
                    0.15f;
                ++all;
            }
        }
        return all ? static_cast<float>(near) / static_cast<float>(all) : 0;
    }

    HouseAdNetwork* house = nullptr;
    GameUi* menu = nullptr;
};

TEST_F(MenuSceneryPictureTest, TheMainMenuRoadMovesUnderTheCarWhileTheButtonsStayPut) {
    OpenMenu();
    const PixelImage first = CaptureToPng("scenery-menu-1");
    Frame(45);  // 4.5 units of road: dashes and posts repeat every 12
    // The capture runs a frame of its own, so the pictures are 46 frames apart, well short of the
    // 120 after which a pattern of 12 units would line up again.
    const PixelImage later = CaptureToPng("scenery-menu-2");
    EXPECT_GT(ColourCount(first), 40u);
    // The road's dashes and the roadside beside the panel's buttons have moved on.
    EXPECT_GT(ChangedShare(first, later, 0.0f, 0.35f, 0.28f, 0.85f), 0.03f);
    // PLAY stays where it was.
    EXPECT_LT(ChangedShare(first, later, 0.38f, 0.52f, 0.62f, 0.60f), 0.01f);
    // The banner strip at the bottom.
    EXPECT_GT(ShareNear(later, 0.36f, 0.92f, 0.64f, 0.99f, Color::Bytes(20, 30, 52)), 0.5f);
}

TEST_F(MenuSceneryPictureTest, DraggingInTheShopTurnsTheViewRoundTheCar) {
    OpenMenu();
    menu->setScreen(Scr::ShopScr);
    Frame(30);
    const PixelImage before = CaptureToPng("scenery-shop-1");
    script->PointerDown({300, 300});
    Frame();
    // Twenty moves, from x 300 to 965, with a frame after each so that the drag arrives as a
    // movement and not as one jump.
    for (int x = 300; x < 1000; x += 35) {
        script->PointerMove({static_cast<float>(x), 320});
        Frame();
    }
    const PixelImage dragging = CaptureToPng("scenery-shop-2");
    // Released only after the capture, so the picture shows the view with the pointer still held
    // down.
    script->PointerUp();
    EXPECT_GT(ChangedShare(before, dragging, 0.25f, 0.25f, 0.75f, 0.75f), 0.1f);
}

TEST_F(MenuSceneryPictureTest, TheHouseInterstitialCoversTheStoreWithItsCountdown) {
    OpenMenu();
    menu->OnClick("BuyCoins");
    Frame(30);
    Tap("GameUi/Store/BuyCoins/FREE VIDEOS/Watch");
    Frame(10);
    ASSERT_TRUE(house->interstitialShowing());
    const PixelImage image = CaptureToPng("scenery-interstitial");
    EXPECT_GT(ColourCount(image), 20u);
    EXPECT_GT(LabelColourPixels(image), 200) << "headline, line and countdown";
    // The dim around the card hides the store.
    EXPECT_GT(ShareNear(image, 0.0f, 0.1f, 0.1f, 0.9f, Color::Bytes(4, 8, 16)), 0.8f);
    // Five more seconds at 60 frames a second, after which the way out must be on offer.
    Frame(300);
    EXPECT_TRUE(house->closeOffered());
    CaptureToPng("scenery-interstitial-close");
}

}  // namespace
}  // namespace rd::test
