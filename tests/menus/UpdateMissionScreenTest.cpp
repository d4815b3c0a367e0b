// The missions screen: each row's star, icon and texts, and one redraw per request.
#include "menus/UpdateMissionScreen.hpp"

#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

using MissionsScreen = MenuFixture;

// Checks what the missions screen draws for each of a level's three missions, and when it draws
// it. The tests write the completion grid in GameShop, indexed by city, level and mission, bring
// up the screen and read the sprites and texts back through RowOf. The screen does not follow the
// grid by itself: it is redrawn when GameUi::isUpdateMissionScreen is set, and the redraw clears
// the flag. A change to the grid made while the screen is open therefore shows only after such a
// request.
struct Row {
    SpriteId star;
    SpriteId icon;
    std::string title;
    std::string details;
};

Row RowOf(int slot) {
    const std::string path = "GameUi/Missions/Mission" + std::to_string(slot);
    GameObject* row = GameObject::Find(path);
    // A missing row gives value-initialised sprites and empty texts, so the comparison in the
    // caller fails with a message instead of the test crashing here on a null pointer.
    if (!row) return {};
    return {GameObject::Find(path + "/Star")->GetComponent<Image>()->sprite(),
            GameObject::Find(path + "/Icon")->GetComponent<Image>()->sprite(),
            GameObject::Find(path + "/Title")->GetComponent<Text>()->text(),
            GameObject::Find(path + "/Details")->GetComponent<Text>()->text()};
}

TEST_F(MissionsScreen, TheRowsOfTwoLevelsShowTheirKindsAndStars) {
    struct Case {
        int city;
        int level;
        std::array<Row, 3> rows;
    };
    const Case cases[] = {
        {0,
         0,
         {{{SpriteId::WhiteStar, SpriteId::TimeTrialMissionIcon, "TIME TRIAL",
            "COMPLETE MISSION WITHIN TIME LIMIT"},
           {SpriteId::WhiteStar, SpriteId::NoSirenMissionIcon, "NO SIREN",
            "COMPLETE MISSION WITH NO SIREN"},
           {SpriteId::WhiteStar, SpriteId::NoAccidentMissionIcon, "NO ACCIDENT",
            "COMPLETE MISSION WITH NO ACCIDENT"}}}},
        {3,
         3,
         {{{SpriteId::YellowStar, SpriteId::TimeTrialMissionIcon, "TIME TRIAL",
            "COMPLETE MISSION WITHIN TIME LIMIT"},
           {SpriteId::WhiteStar, SpriteId::NoAccidentMissionIcon, "NO ACCIDENT",
            "COMPLETE MISSION WITH NO ACCIDENT"},
           {SpriteId::YellowStar, SpriteId::WithFireTruckMissionIcon, "WITH FIRETRUCK",
            "COMPLETE MISSION WITH FIRETRUCK"}}}},
    };
    PrepareGuestProfile();
    auto& grid = GameShop::IS().CityLevelMissionCompleted;
    grid(3, 3, 0) = 1;
    grid(3, 3, 1) = 2;  // anything but 1 is no star
    grid(3, 3, 2) = 1;
    // This entry is not one of the rows compared: finishing the first mission of level index 2
    // opens level index 3, whose button is tapped below.
    grid(3, 2, 0) = 1;
    // Free cities and welcome screens marked as shown let the tap on city 3 lead straight to its
    // map.
    GameShop::IS().CityPrice = {0, 0, 0, 0};
    GameShop::IS().WelcomeScreenShown = {1, 1, 1, 1};
    StoreProfile();
    Open();
    for (const Case& c : cases) {
        GoTo(Scr::GameLocScr);
        Tap("GameUi/CitySelection/Cards/Row/City" + std::to_string(c.city) + "/Button");
        Settle();
        // Levels count from 0 in the grid and from 1 on the map, so index 3 is the button Level4.
        Tap("GameUi/CityMap/Levels/Level" + std::to_string(c.level + 1));
        Settle();
        ASSERT_EQ(GameUi::GameScr, Scr::MissionsScr) << c.city << "," << c.level;
        for (int m = 0; m < 3; ++m) {
            const Row row = RowOf(m);
            const Row& want = c.rows[static_cast<std::size_t>(m)];
            EXPECT_EQ(row.star, want.star) << c.city << "," << c.level << " row " << m;
            EXPECT_EQ(row.icon, want.icon) << c.city << "," << c.level << " row " << m;
            EXPECT_EQ(row.title, want.title) << c.city << "," << c.level << " row " << m;
            EXPECT_EQ(row.details, want.details) << c.city << "," << c.level << " row " << m;
        }
    }
}

TEST_F(MissionsScreen, TwoRequestsInOneFrameRedrawOnceAndNothingMoreUntilTheNext) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::MissionsScr);
    EXPECT_EQ(RowOf(0).star, SpriteId::WhiteStar);
    // This change is followed by a request and shows; the later reset to 0 is not, so the star
    // stays yellow for three frames and until coming back from the shop asks again.
    GameShop::IS().CityLevelMissionCompleted(0, 0, 0) = 1;
    GameUi::isUpdateMissionScreen = true;
    GameUi::isUpdateMissionScreen = true;
    Frame();
    EXPECT_FALSE(GameUi::isUpdateMissionScreen);
    EXPECT_EQ(RowOf(0).star, SpriteId::YellowStar);
    GameShop::IS().CityLevelMissionCompleted(0, 0, 0) = 0;
    Frame(3);
    EXPECT_EQ(RowOf(0).star, SpriteId::YellowStar) << "kept until the next request";
    menu->OnClick("ShopCar");
    Settle();
    menu->OnClick("Back");  // back from the shop asks for a redraw
    Settle();
    EXPECT_EQ(RowOf(0).star, SpriteId::WhiteStar);
}

// The screen names the level as the map numbers it and the time a run of it has; the time is
// the one the driving scene will count down from.
TEST_F(MissionsScreen, TheScreenNamesTheLevelAndItsTimeLimit) {
    struct Case {
        int level;  // as the map numbers it
        const char* shown;
    };
    const Case cases[] = {{1, "LEVEL 1  |  TIME LIMIT 150 SEC"},
                          {2, "LEVEL 2  |  TIME LIMIT 125 SEC"},
                          {7, "LEVEL 7  |  TIME LIMIT 150 SEC"},
                          {10, "LEVEL 10  |  TIME LIMIT 125 SEC"}};
    PrepareGuestProfile();
    auto& grid = GameShop::IS().CityLevelMissionCompleted;
    // Indices 0 to 8 are levels 1 to 9: finishing one opens the next, so nine entries are enough
    // to open level 10.
    for (int level = 0; level < 9; ++level)
        grid(0, level, 0) = 1;  // every level open
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    for (const Case& c : cases) {
        Tap("GameUi/CityMap/Levels/Level" + std::to_string(c.level));
        Settle();
        ASSERT_EQ(GameUi::GameScr, Scr::MissionsScr) << c.level;
        EXPECT_EQ(Label("GameUi/Missions/Level"), c.shown);
        menu->OnClick("Back");
        Settle();
    }
}

}  // namespace
}  // namespace rd
