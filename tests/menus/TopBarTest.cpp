// The top bar: counters, the fuel row's ten places, and when the bar shows.
#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

using TopBar = MenuFixture;

// Which of the ten places show: places 0-4 are empty bottles, 5-9 full ones.
std::string Places() {
    // The row is taken by its position in the bar, so another child placed ahead of it would make
    // this read the wrong object.
    GameObject* row = GameObject::Find("GameUi/TopBar")->transform()->GetChild(3)->gameObject();
    std::string shown;
    for (int place = 0; place < 10; ++place) {
        shown += row->transform()->GetChild(place)->gameObject()->activeSelf() ? '#' : '.';
    }
    return shown;
}

TEST_F(TopBar, TheFuelRowDrawsEveryTankInsideItsTenPlaces) {
    struct Case {
        int fuel;
        int unlimited;
        const char* places;
        // The profile's fuel after one frame: unlimited fuel raises 1 to 5, while -1 and 7 stay as
        // stored and only their drawing is limited.
        int fuelAfter;
    };
    // The five visible places start at the fuel count held between 0 and 5. With 2 they are places
    // 2 to 6: three empty bottles, then two full ones.
    const Case cases[] = {
        {0, 0, "#####.....", 0}, {2, 0, "..#####...", 2},   {5, 0, ".....#####", 5},
        {1, 1, ".....#####", 5}, {-1, 0, "#####.....", -1}, {7, 0, ".....#####", 7},
    };
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    for (const Case& c : cases) {
        GameShop::IS().mTotalFuel = c.fuel;
        GameShop::IS().IsUnlimitedFuel = c.unlimited;
        Frame();
        EXPECT_EQ(Places(), c.places) << "fuel " << c.fuel << ", unlimited " << c.unlimited;
        EXPECT_EQ(GameShop::IS().mTotalFuel, c.fuelAfter) << "fuel " << c.fuel;
    }
}

TEST_F(TopBar, TheCountersFollowTheProfileEveryFrame) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::CityMapScr);
    EXPECT_EQ(Label("GameUi/TopBar/Coins/Count"), std::to_string(GameShop::IS().mTotalCoins));
    // The values are written straight into the profile with no request for a redraw, so one frame
    // alone must bring them to the labels.
    GameShop::IS().mTotalCoins = 1234;
    GameShop::IS().mTotalDiamonds = 56;
    Frame();
    EXPECT_EQ(Label("GameUi/TopBar/Coins/Count"), "1234");
    EXPECT_EQ(Label("GameUi/TopBar/Diamonds/Count"), "56");
}

TEST_F(TopBar, TheBarHidesOnTheMainMenuTheLoadingScreenAndUnderAMessage) {
    PrepareGuestProfile();
    Open();
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    GoTo(Scr::GameLocScr);
    EXPECT_TRUE(Shown("GameUi/TopBar"));
    GameUi::HideTopBarPanel = true;
    Frame();
    EXPECT_FALSE(Shown("GameUi/TopBar"));
    // Cleared before the loading screen is set, so that the last check can pass only because of
    // the screen itself.
    GameUi::HideTopBarPanel = false;
    menu->setScreen(Scr::GameLoading);
    Frame();
    EXPECT_FALSE(Shown("GameUi/TopBar"));
}

TEST_F(TopBar, ABottleBoughtOnTheFuelScreenShowsInTheRow) {
    PrepareGuestProfile();
    GameShop::IS().mTotalFuel = 2;
    GameShop::IS().mTotalCoins = 500;
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    Tap("GameUi/TopBar/Fuel");
    Settle();
    ASSERT_EQ(GameUi::GameScr, Scr::FuelInfoScr);
    Tap("GameUi/FuelInfo/Card/OneBottle/Buy");
    // The bottle costs 200 coins, 500 down to 300, and takes the fuel from 2 to 3, which moves the
    // visible places one to the right.
    EXPECT_EQ(GameShop::IS().mTotalCoins, 300);
    EXPECT_EQ(Places(), "...#####..") << "three full, two empty";
}

}  // namespace
}  // namespace rd
