// Pictures of the menu scene: every screen drawn, each a full picture with its own colours.
#include <gtest/gtest.h>

#include "ScenePictureFixture.hpp"
#include "menus/GameUi.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"
#include "scenes/GamePlayScene.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd::test {
namespace {

using GameUiPictureTest = ScenePictureFixture;

// Every menu screen as a player sees it; RD_KEEP_PICTURES=DIR keeps the pictures to look at.
TEST_F(GameUiPictureTest, EveryScreenIsAFullPictureWithTextOnIt) {
    PlayerPrefs::SetString("LoginMode", "Guest");
    PlayerPrefs::SetString("PlayerNickName", "Sam");
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    for (int level = 0; level < 4; ++level)
        shop.CityLevelMissionCompleted(0, level, 0) = 1;
    shop.CityLevelMissionCompleted(0, 1, 1) = 1;
    shop.Save();
    SceneManager::Register(kGamePlayScene, BuildGamePlayScene);
    Load(kGameUiScene, BuildGameUiScene);
    Frame(30);
    GameUi* menu = GameObject::Find("GameUi")->GetComponent<GameUi>();
    ASSERT_NE(menu, nullptr);
    struct Shot {
        const char* name;
        Scr screen;
    };
    const Shot shots[] = {
        {"menu-main", Scr::MenuScr},         {"menu-cities", Scr::GameLocScr},
        {"menu-welcome", Scr::WelcomeScr},   {"menu-map", Scr::CityMapScr},
        {"menu-missions", Scr::MissionsScr}, {"menu-shop", Scr::ShopScr},
        {"menu-settings", Scr::SettingScr},  {"menu-mode", Scr::GameModeScr},
        {"menu-store", Scr::GameInAppScr},   {"menu-fuel", Scr::FuelInfoScr},
        {"menu-exit", Scr::GameBitCoin},     {"menu-loading", Scr::GameLoading},
    };
    for (const Shot& shot : shots) {
        if (shot.screen == Scr::MissionsScr) {
            menu->OnClickLevel(2);
        } else if (shot.screen == Scr::GameInAppScr) {
            menu->OnLocation(2);  // a locked city: the store on its cities
        } else {
            menu->setScreen(shot.screen);
        }
        Frame(30);
        const PixelImage image = CaptureToPng(shot.name);
        EXPECT_GT(ColourCount(image), 40u) << shot.name << ": a blank or flat picture";
        EXPECT_GT(LabelColourPixels(image), 200) << shot.name << ": no text to read";
    }
}

}  // namespace
}  // namespace rd::test
