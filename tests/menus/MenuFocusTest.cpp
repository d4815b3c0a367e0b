// MenuFocusTest: the keys' focus on every screen of the menu: where it first shows, what Tab
// reaches, and the garage's and the map's own keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "MenuFixture.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Selectable.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

class MenuFocus : public MenuFixture {
  protected:
    MenuFocus() {
        PrepareGuestProfile();
        StoreProfile();
        Open();
    }
    FocusNavigator& navigator() { return engine->GetSystem<UiSystem>()->navigator(); }
    std::string Focused() {
        GameObject* shown = navigator().shown();
        return shown ? Path(shown) : "<none>";
    }
    static std::string Path(GameObject* object) {
        std::string path = object->name();
        for (Transform* t = object->transform()->parent(); t; t = t->parent())
            path = t->gameObject()->name() + "/" + path;
        return path;
    }
    // Every control Tab reaches, in its order, from the first focus.
    std::vector<std::string> TabRound() {
        std::vector<std::string> seen;
        for (int i = 0; i < 60; ++i) {
            Key(KeyCode::Tab);
            const std::string now = Focused();
            if (!seen.empty() && now == seen.front()) break;
            seen.push_back(now);
        }
        return seen;
    }
};

struct ScreenFocus {
    Scr screen;
    std::string first;                   // where the focus first shows ("" no main button)
    std::vector<std::string> reached;    // among what Tab reaches
    std::vector<std::string> unreached;  // covered or off screen: never
};

TEST_F(MenuFocus, EveryScreenShowsItsFocusOnItsMainButtonAndTabReachesItsButtons) {
    const std::string bar = "GameUi/TopBar/";
    const std::vector<ScreenFocus> screens{
        {Scr::MenuScr,
         "GameUi/MainMenu/Play",
         {"GameUi/MainMenu/Garage", "GameUi/MainMenu/GameMode", "GameUi/MainMenu/Settings",
          "GameUi/MainMenu/Exit"},
         {bar + "Back"}},
        {Scr::GameLocScr,
         "GameUi/CitySelection/Cards/Row/City0/Button",
         {"GameUi/CitySelection/Cards/Row/City3/Button", bar + "Back", bar + "Fuel"},
         {"GameUi/MainMenu/Play"}},
        {Scr::CityMapScr,
         "GameUi/CityMap/Levels/Level1",
         {"GameUi/CityMap/Levels/Level10", bar + "Back"},
         {"GameUi/CitySelection/Cards/Row/City0/Button"}},
        {Scr::MissionsScr, "GameUi/Missions/Start", {"GameUi/Missions/Garage"}, {}},
        {Scr::ShopScr,
         "",
         {"GameUi/Shop/Previous", "GameUi/Shop/Next", "GameUi/Shop/Missions",
          "GameUi/Shop/SPEED/Upgrade"},
         {"GameUi/Missions/Start"}},
        {Scr::FuelInfoScr,
         "",
         {"GameUi/FuelInfo/Card/OneBottle/Buy", "GameUi/FuelInfo/Card/FreeBottle/Watch",
          "GameUi/FuelInfo/Card/Unlimited/Buy", "GameUi/FuelInfo/Card/Back"},
         {}},
        {Scr::GameInAppScr,
         "",
         {"GameUi/Store/CoinsTab", "GameUi/Store/DiamondsTab", "GameUi/Store/CitiesTab",
          "GameUi/Store/Back"},
         {}},
        {Scr::GameBitCoin,
         "GameUi/Exit/Card/No",
         {"GameUi/Exit/Card/Yes"},
         {"GameUi/MainMenu/Exit"}},
    };
    for (const ScreenFocus& want : screens) {
        SCOPED_TRACE(static_cast<int>(want.screen));
        GoTo(want.screen);
        // A click on nothing first: the focus hides, and the next key shows it afresh.
        script->PointerDown({3, 360});
        Frame();
        script->PointerUp();
        Frame();
        Key(KeyCode::DownArrow);
        if (!want.first.empty()) {
            EXPECT_EQ(Focused(), want.first);
        }
        const std::vector<std::string> round = TabRound();
        for (const std::string& path : want.reached)
            EXPECT_NE(std::find(round.begin(), round.end(), path), round.end()) << path;
        for (const std::string& path : want.unreached)
            EXPECT_EQ(std::find(round.begin(), round.end(), path), round.end()) << path;
    }
}

// The levels lie along a road: Tab follows it, the arrows move along it, and the focus first
// shows on the level played next.
TEST_F(MenuFocus, OnTheMapTheFocusStartsAtTheNextLevelAndMovesAlongTheRoad) {
    GameShop& shop = GameShop::IS();
    shop.CityLevelMissionCompleted(0, 0, 0) = 1;
    shop.CityLevelMissionCompleted(0, 1, 0) = 1;
    menu->UpdateStarsInCityMapScreen();
    GoTo(Scr::CityMapScr);
    const std::string levels = "GameUi/CityMap/Levels/Level";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), levels + "3");
    Key(KeyCode::RightArrow);
    EXPECT_EQ(Focused(), levels + "4");
    for (int i = 0; i < 3; ++i)
        Key(KeyCode::LeftArrow);
    EXPECT_EQ(Focused(), levels + "1");
    Key(KeyCode::Tab);
    EXPECT_EQ(Focused(), levels + "2");
    Key(KeyCode::Return);
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr);
    EXPECT_EQ(shop.curLevel, 1);
}

}  // namespace
}  // namespace rd
