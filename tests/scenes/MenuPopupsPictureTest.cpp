// Pictures of the menu's popups: the upgrade popup over the shop, and the fuel overlay.
#include <gtest/gtest.h>

#include "MenuPanelsScene.hpp"
#include "ScenePictureFixture.hpp"
#include "menus/MenuTimers.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameShop.hpp"
#include "scenes/PopupKit.hpp"

namespace rd::test {
namespace {

class MenuPopupsPictureTest : public ScenePictureFixture {
  protected:
    void SetUp() override {
        ScenePictureFixture::SetUp();
        Clock::Freeze(638'500'000'000'000'000);
        GameShop::IS().InitShop();
        Load(kMenuPanelsScene, BuildMenuPanelsScene);
    }
    void TearDown() override {
        Clock::Reset();
        ScenePictureFixture::TearDown();
    }
    // Shares of the picture near a colour, in a rectangle given in fractions of the picture.
    static float ShareNear(const PixelImage& image, float x0, float y0, float x1, float y1,
                           Color colour) {
        return Share(image, x0, y0, x1, y1, [colour](Color c) { return Near(c, colour, 0.1f); });
    }
    void ExpectReadableText(const PixelImage& image, const char* name) {
        const int withText = LabelColourPixels(image);
        ShowLabels(false);
        const int withoutText = LabelColourPixels(CaptureToPng(std::string(name) + "-notext"));
        EXPECT_GT(withText - withoutText, 1000)
            << withText << " text-coloured pixels with labels, " << withoutText << " without";
    }
};

TEST_F(MenuPopupsPictureTest, TheUpgradePopupShowsACardWithItsHeaderAndAGreenUpgradeNowButton) {
    Tap("Menu/Shop/UpgradeSPEED");
    Frame(30);
    const PixelImage image = CaptureToPng("upgrade-popup");
    ASSERT_EQ(image.width, kWidth);
    EXPECT_GT(ColourCount(image), 40u) << "a blank or flat picture";
    // The orange header across the card's top, the green button across its bottom, and the
    // dimmed shop at the screen's edges.
    EXPECT_GT(ShareNear(image, 0.40f, 0.22f, 0.60f, 0.26f, palette::kBrightOrange), 0.5f)
        << "no header";
    EXPECT_GT(ShareNear(image, 0.36f, 0.67f, 0.40f, 0.72f, palette::kBrightGreen), 0.5f)
        << "no button";
    auto dark = [](Color c) { return c.r < 0.2f && c.g < 0.25f && c.b < 0.3f; };
    EXPECT_GT(Share(image, 0.85f, 0.05f, 0.98f, 0.95f, dark), 0.9f) << "the shop is not dimmed";
    ExpectReadableText(image, "upgrade-popup");
}

TEST_F(MenuPopupsPictureTest, TheNotEnoughDiamondsPanelCoversThePopup) {
    GameShop::IS().mTotalDiamonds = 0;
    Tap("Menu/Shop/UpgradeSPEED");
    Frame(30);
    Tap("Menu/Shop/UpgradeInfoPopup/Card/UpgradeNow");
    // The pointer leaves the OK button that opened under it, which it would light up.
    script->PointerMove({1, 1});
    Frame(30);
    const PixelImage image = CaptureToPng("not-enough-diamonds");
    // Its blue header where the popup's orange one was, and its green OK button.
    EXPECT_GT(ShareNear(image, 0.40f, 0.28f, 0.60f, 0.32f, palette::kLightBlue), 0.5f)
        << "no header";
    EXPECT_GT(ShareNear(image, 0.42f, 0.67f, 0.45f, 0.70f, palette::kBrightGreen), 0.5f) << "no OK";
    ExpectReadableText(image, "not-enough-diamonds");
}

TEST_F(MenuPopupsPictureTest, TheFuelOverlayShowsTheCountdownAndItsThreeOffers) {
    ShowPanel(GameObject::Find("Menu")->transform()->Find("FuelInfo")->gameObject(), true);
    Frame(30);
    const PixelImage image = CaptureToPng("fuel-info");
    EXPECT_GT(ColourCount(image), 40u) << "a blank or flat picture";
    // The two green buy buttons, left and right in the card's lower half, beside their price;
    // the orange advertisement button between them.
    EXPECT_GT(ShareNear(image, 0.176f, 0.75f, 0.205f, 0.77f, palette::kBrightGreen), 0.5f)
        << "no bottle";
    EXPECT_GT(ShareNear(image, 0.66f, 0.75f, 0.69f, 0.77f, palette::kBrightGreen), 0.5f)
        << "no unlimited fuel";
    EXPECT_GT(ShareNear(image, 0.415f, 0.75f, 0.435f, 0.77f, palette::kBrightOrange), 0.5f)
        << "no free bottle";
    ExpectReadableText(image, "fuel-info");
}

// With unlimited fuel neither purchase adds fuel: both buy buttons fade into the card, while the
// free bottle keeps its colour.
TEST_F(MenuPopupsPictureTest, TheFuelOverlayFadesTheOffersThatWouldAddNoFuel) {
    GameShop::IS().IsUnlimitedFuel = 1;
    ShowPanel(GameObject::Find("Menu")->transform()->Find("FuelInfo")->gameObject(), true);
    Frame(30);
    const PixelImage image = CaptureToPng("fuel-info-unlimited");
    EXPECT_LT(ShareNear(image, 0.176f, 0.75f, 0.205f, 0.77f, palette::kBrightGreen), 0.05f)
        << "the bottle looks for sale";
    EXPECT_LT(ShareNear(image, 0.66f, 0.75f, 0.69f, 0.77f, palette::kBrightGreen), 0.05f)
        << "unlimited fuel looks for sale";
    EXPECT_GT(ShareNear(image, 0.415f, 0.75f, 0.435f, 0.77f, palette::kBrightOrange), 0.5f)
        << "no free bottle";
}

}  // namespace
}  // namespace rd::test
