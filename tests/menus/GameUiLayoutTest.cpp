// The menu scene's layout: every child-order contract holds, and nothing falls off any screen.
#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Animator.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"

namespace rd {
namespace {

using GameUiLayout = MenuFixture;

TEST_F(GameUiLayout, EveryChildLandsAtTheIndexItsComponentAddresses) {
    // Drops lines captured earlier, so the loop judges what opening the menu logs.
    Debug::ClearCapture();
    Open();
    for (const Debug::Line& line : Debug::CapturedLines()) {
        EXPECT_NE(line.level, LogLevel::Error) << line.text;
        // A line tagged "[ui]" fails the test at any log level, so a layout warning counts as much
        // as an error.
        EXPECT_EQ(line.text.find("[ui]"), std::string::npos) << line.text;
    }
}

TEST_F(GameUiLayout, EveryScreenWithAPanelHasItsOwnAnimator) {
    Open();
    // The twelve panels the menu switches between. A new screen with a panel of its own belongs in
    // this list and in the screen list of the test below.
    GameObject* const panels[] = {menu->mGameShop,    menu->mGameMenu,  menu->mGameSetting,
                                  menu->mGameMode,    menu->mGameLoc,   menu->mGameLoading,
                                  menu->mGameBitCoin, menu->mGameInApp, menu->mWelcomeScreen,
                                  menu->mCityMap,     menu->mMissions,  menu->mFuelInfoScreen};
    for (GameObject* panel : panels) {
        // Stops the test here, because the next line would go through the null pointer.
        ASSERT_NE(panel, nullptr);
        EXPECT_NE(panel->GetComponent<Animator>(), nullptr) << panel->name();
    }
    EXPECT_EQ(menu->mShopCars->name(), "ShopCar");
    // One child per car. The car index in the profile picks the child, so both showcases need all
    // sixteen.
    EXPECT_EQ(menu->mShopCars->transform()->childCount(), 16);
    EXPECT_EQ(menu->mShopCars2->transform()->childCount(), 16);
}

// Every button of every screen lies inside the window at any shape the toolkit scales to.
TEST_F(GameUiLayout, EveryButtonOfEveryScreenFitsTheWindowAtEveryShape) {
    // Wide, very wide, squarer and upright windows, since a button anchored to one edge may fit
    // one shape and leave another.
    const std::pair<int, int> sizes[] = {{1280, 720},  {1920, 1080}, {800, 600},
                                         {2560, 1080}, {720, 1280},  {1024, 768}};
    const Scr screens[] = {Scr::MenuScr,    Scr::ShopScr,     Scr::SettingScr,  Scr::GameModeScr,
                           Scr::GameLocScr, Scr::GameLoading, Scr::GameBitCoin, Scr::GameInAppScr,
                           Scr::WelcomeScr, Scr::CityMapScr,  Scr::MissionsScr, Scr::FuelInfoScr};
    Open();
    for (const auto& [width, height] : sizes) {
        Screen::SetSize(width, height);
        for (Scr screen : screens) {
            // Screens are set directly and not reached by taps, so a button out of place on one
            // screen cannot stop the walk to the next.
            menu->setScreen(screen);
            Settle();
            // Lays the canvas out again for the current window size, so the rectangles read below
            // belong to this size and screen.
            engine->GetSystem<UiSystem>()->layout().Run();
            GameObject* canvas = GameObject::Find("GameUi");
            for (Button* button : canvas->GetComponentsInChildren<Button>()) {
                const Rect r = button->GetComponent<RectTransform>()->screenRect();
                // Two pixels of tolerance for rounding in the scaling: in a window 1280 wide, a
                // right edge at 1282 passes and one at 1283 fails.
                const float slack = 2;
                EXPECT_TRUE(r.x >= -slack && r.y >= -slack &&
                            r.xMax() <= static_cast<float>(width) + slack &&
                            r.yMax() <= static_cast<float>(height) + slack)
                    << button->name() << " of screen " << static_cast<int>(screen) << " at "
                    << width << "x" << height;
            }
        }
    }
}

}  // namespace
}  // namespace rd
