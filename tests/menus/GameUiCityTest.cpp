// City selection, free and paid unlocks, the city map's stars, locks and pulse, and the levels.
#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "menus/IAPScreen.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Animation.hpp"
#include "profile/GameShop.hpp"

namespace rd {
namespace {

// Drives the city and level screens of the menu through taps and labels, and checks the rules
// behind them in the shared GameShop profile. Most tests prepare a guest profile, change prices or
// won missions, store it, open the menu and walk to a screen; the order matters because opening
// reads the stored profile. The free-unlock rule is also run alone on a bare controller, without
// any screens. Cities, levels and mission slots count from 0 in the profile, while the level
// buttons and their messages count from 1.
constexpr const char* kLevels = "GameUi/CityMap/Levels/Level";
constexpr const char* kStarRule = "GameUi/CityMap/StarRule/Text";
constexpr const char* kMessage = "GameUi/NotEnoughCoinsDiamonds/Board/Message";
constexpr const char* kMessageOk = "GameUi/NotEnoughCoinsDiamonds/Board/Close";

// Wins missions of a city: `stars` stars, time trials first, then slot 1, then slot 2.
void WinStars(int city, int stars) {
    auto& grid = GameShop::IS().CityLevelMissionCompleted;
    for (int slot = 0; slot < 3; ++slot) {
        for (int level = 0; level < 10 && stars > 0; ++level, --stars) {
            grid(city, level, slot) = 1;
        }
    }
}

// Takes the bounds from the grid itself, so it covers every city and slot the profile holds.
void ClearStars() {
    auto& grid = GameShop::IS().CityLevelMissionCompleted;
    for (int city = 0; city < grid.GetLength(0); ++city)
        for (int level = 0; level < grid.GetLength(1); ++level)
            for (int slot = 0; slot < grid.GetLength(2); ++slot)
                grid(city, level, slot) = 0;
}

class GameUiCity : public MenuFixture {
  protected:
    // The rule reads and writes only the profile; a bare controller runs it. Made by each test,
    // since the object goes with the test's engine.
    void FreeUnlock() {
        // Built once per test and kept, so a test can apply the rule several times while it
        // changes the profile in between.
        if (!rule_) rule_ = GameObject::Create("Rule")->AddComponent<GameUi>();
        rule_->UpdateCityPrice();
    }

  private:
    GameUi* rule_ = nullptr;
};

TEST_F(GameUiCity, TheNextCityOpensFreeWithTwentyTwoStarsAndEveryTimeTrial) {
    struct Case {
        int stars;
        bool missingTimeTrial;
        bool opens;
    };
    // 21 stars include all ten time trials and fail by one star. 29 with a trial taken away still
    // leave 28, well above 22, so only the missing trial keeps the city locked.
    const Case cases[] = {
        {21, false, false}, {22, false, true}, {29, true, false}, {30, false, true}};
    for (const Case& c : cases) {
        // Resets prices and stars; without it the unlock from one case would still stand in the
        // next.
        GameShop::IS().InitShop();
        WinStars(0, c.stars);
        if (c.missingTimeTrial) GameShop::IS().CityLevelMissionCompleted(0, 4, 0) = 0;
        FreeUnlock();
        EXPECT_EQ(GameShop::IS().CityPrice[1] == 0, c.opens)
            << c.stars << " stars, time trial missing: " << c.missingTimeTrial;
        EXPECT_NE(GameShop::IS().CityPrice[2], 0) << "city 2 needs city 1's stars";
    }
}

TEST_F(GameUiCity, TheFreeUnlockHappensAtTheMenusStartAndIsSaved) {
    PrepareGuestProfile();
    WinStars(0, 22);
    StoreProfile();
    Open();
    EXPECT_EQ(GameShop::IS().CityPrice[1], 0);
    // Spoils the value in memory, then loads the profile again. Only a price of 0 already in
    // storage can bring the 0 back.
    GameShop::IS().CityPrice[1] = 5;
    GameShop::IS().Open();
    EXPECT_EQ(GameShop::IS().CityPrice[1], 0) << "saved right after the rule";
}

TEST_F(GameUiCity, BuyingCityTwoLeavesCityOneLockedAndItsFreeRuleStillWorks) {
    GameShop::IS().InitShop();
    // A price of 0 is what marks a city as open, so this stands for a purchase of city 2 that
    // skips city 1.
    GameShop::IS().CityPrice[2] = 0;
    FreeUnlock();
    EXPECT_EQ(GameShop::IS().CityPrice[1], 1000);
    // 25 stars cover the ten trials and pass 22, so the rule must still open city 1 although the
    // city after it is already open.
    WinStars(0, 25);
    FreeUnlock();
    EXPECT_EQ(GameShop::IS().CityPrice[1], 0);
}

TEST_F(GameUiCity, TheCityCardsShowLocksAndTheirButtonsSayWhatTheyDo) {
    PrepareGuestProfile();
    // Opens a city in the middle, so that an open card stands between two locked ones and each
    // card has to follow its own price.
    GameShop::IS().CityPrice[2] = 0;
    StoreProfile();
    Open();
    GoTo(Scr::GameLocScr);
    const std::string row = "GameUi/CitySelection/Cards/Row/City";
    EXPECT_EQ(Label(row + "1/Button/Text"), "UNLOCK");
    EXPECT_TRUE(Shown(row + "1/LockMark"));
    EXPECT_TRUE(Shown(row + "1/PriceTag"));
    EXPECT_EQ(Label(row + "2/Button/Text"), "SELECT");
    EXPECT_FALSE(Shown(row + "2/LockMark"));
    EXPECT_FALSE(Shown(row + "2/PriceTag"));
    EXPECT_EQ(Label(row + "3/Button/Text"), "UNLOCK");
    EXPECT_EQ(Label(row + "0/Button/Text"), "SELECT");
}

TEST_F(GameUiCity, ALockedCityOpensTheStoreOnItsCitiesAndBackReturns) {
    PrepareGuestProfile();
    Open();
    GoTo(Scr::GameLocScr);
    Tap("GameUi/CitySelection/Cards/Row/City2/Button");
    Settle();
    // A press on a locked city leads to the store, opened at the cities and not at the coins, and
    // Back has to return to the city selection it came from.
    EXPECT_EQ(GameUi::GameScr, Scr::GameInAppScr);
    EXPECT_TRUE(Shown("GameUi/Store/BuyCity"));
    EXPECT_FALSE(Shown("GameUi/Store/BuyCoins"));
    EXPECT_EQ(GameShop::IS().mGameLoc, 0) << "a locked city is not chosen";
    Tap("GameUi/Store/Back");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::GameLocScr);
}

TEST_F(GameUiCity, TheWelcomeShowsOnTheFirstVisitOnlyAndNamesThePlayerAndCity) {
    PrepareGuestProfile();
    // The city has to be open, or the press would lead to the store and not to the welcome.
    GameShop::IS().CityPrice[1] = 0;
    StoreProfile();
    Open();
    GoTo(Scr::GameLocScr);
    Tap("GameUi/CitySelection/Cards/Row/City1/Button");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::WelcomeScr);
    EXPECT_EQ(Label("GameUi/Welcome/Board/Message"), "WELCOME Sam TO \nDubai Rescue Department");
    Tap("GameUi/Welcome/Board/Go");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
    // Cleared in memory only and then loaded again, so the 1 can come only from what was saved
    // when the welcome was shown.
    GameShop::IS().WelcomeScreenShown[1] = 0;
    GameShop::IS().Open();
    EXPECT_EQ(GameShop::IS().WelcomeScreenShown[1], 1) << "saved at once";
    GoTo(Scr::GameLocScr);
    Tap("GameUi/CitySelection/Cards/Row/City1/Button");
    Settle();
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr) << "the second visit goes to the map";
}

struct Marks {
    bool lock;
    int wonStars;
    bool pulsing;
};

// Reads a level button by child index: 0 is the lock, 1 to 3 the won stars and 4 to 6 the empty
// ones, a pair for each mission. The level counts from 0 and the button's name from 1. A button
// that isn't found gives no lock, no stars and no pulse, which matches no row the tests expect, so
// it fails there.
Marks MarksOf(int level) {
    GameObject* button = GameObject::Find(std::string{kLevels} + std::to_string(level + 1));
    Marks marks{false, 0, false};
    if (!button) return marks;
    Transform* t = button->transform();
    marks.lock = t->GetChild(0)->gameObject()->activeSelf();
    for (int m = 0; m < 3; ++m) {
        const bool won = t->GetChild(1 + m)->gameObject()->activeSelf();
        const bool empty = t->GetChild(4 + m)->gameObject()->activeSelf();
        // Exactly one star of each pair may be active; both or neither would be a drawing mistake
        // that the count alone could hide.
        EXPECT_NE(won, empty) << "level " << level << " mission " << m << ": one star only";
        marks.wonStars += won ? 1 : 0;
    }
    marks.pulsing = button->GetComponent<Animation>()->isPlaying();
    return marks;
}

TEST_F(GameUiCity, TheMapShowsStarsLocksAndPulsesTheLevelToPlayNext) {
    PrepareGuestProfile();
    auto& grid = GameShop::IS().CityLevelMissionCompleted;
    grid(0, 0, 0) = grid(0, 0, 1) = grid(0, 0, 2) = 1;
    // A single win in the last slot is enough to pass this level; neither its time trial nor all
    // three missions are needed.
    grid(0, 1, 2) = 1;
    grid(0, 5, 0) = 1;  // won out of turn: its stars show, the map still stops at level 2
    StoreProfile();
    // With this flag set the menu opens straight on the city map, as the assertion below confirms.
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    Open();
    ASSERT_EQ(GameUi::GameScr, Scr::CityMapScr);
    // The unbroken run of won levels covers 0 and 1, so 2 is open and pulses, and everything after
    // it is locked. Level 5 keeps its lock and still shows its one star.
    const Marks expected[10] = {
        {false, 3, false}, {false, 1, false}, {false, 0, true}, {true, 0, false}, {true, 0, false},
        {true, 1, false},  {true, 0, false},  {true, 0, false}, {true, 0, false}, {true, 0, false}};
    for (int level = 0; level < 10; ++level) {
        const Marks marks = MarksOf(level);
        EXPECT_EQ(marks.lock, expected[level].lock) << "level " << level;
        EXPECT_EQ(marks.wonStars, expected[level].wonStars) << "level " << level;
        EXPECT_EQ(marks.pulsing, expected[level].pulsing) << "level " << level;
    }
}

TEST_F(GameUiCity, AMapWithEveryLevelWonShowsNoLockAndNoNextLevel) {
    PrepareGuestProfile();
    // One win per level, in slot 1, is enough to open the whole map. No level is left to play
    // next, so nothing may pulse.
    for (int level = 0; level < 10; ++level)
        GameShop::IS().CityLevelMissionCompleted(0, level, 1) = 1;
    StoreProfile();
    PlayerPrefs::SetInt("PlayerWonLastGame", 1);
    Open();
    EXPECT_EQ(GameObject::Find("GameUi/CityMap/Levels")->transform()->childCount(), 10);
    for (int level = 0; level < 10; ++level) {
        const Marks marks = MarksOf(level);
        EXPECT_FALSE(marks.lock) << level;
        EXPECT_FALSE(marks.pulsing) << level;
        EXPECT_EQ(marks.wonStars, 1) << level;
    }
}

TEST_F(GameUiCity, ALevelOpensOnlyAfterAWonMissionOfTheLevelBefore) {
    PrepareGuestProfile();
    GameShop::IS().CityLevelMissionCompleted(0, 3, 2) = 1;  // level 4 won: level 5 opens
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    // Nothing is won on the first level, so this press brings up the message and leaves the screen
    // as it is. The message has to be closed before the test goes on.
    Tap(std::string{kLevels} + "2");
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr) << "level 1 has no won mission";
    Settle();
    Tap(kMessageOk);
    // Calls the handler directly with the number the player sees: 5 is stored as curLevel 4. The
    // rule looks only at the level just before, so levels 1 to 3 need no win.
    menu->OnClickLevel(5);
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr);
    EXPECT_EQ(GameShop::IS().curLevel, 4);
    Settle();
    menu->OnClick("Back");
    Settle();
    Tap(std::string{kLevels} + "1");  // level 1 is always open
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr);
    EXPECT_EQ(GameShop::IS().curLevel, 0);
}

// A press on a locked level says which level's mission opens it; OK closes the message and the
// top bar comes back.
TEST_F(GameUiCity, ALockedLevelSaysWhatOpensIt) {
    struct Case {
        int level;  // as the player reads it
        const char* message;
    };
    const Case cases[] = {{2, "LEVEL 2 IS LOCKED\nWIN A MISSION OF LEVEL 1 TO OPEN IT"},
                          {7, "LEVEL 7 IS LOCKED\nWIN A MISSION OF LEVEL 6 TO OPEN IT"},
                          {10, "LEVEL 10 IS LOCKED\nWIN A MISSION OF LEVEL 9 TO OPEN IT"}};
    PrepareGuestProfile();
    StoreProfile();
    Open();
    GoTo(Scr::CityMapScr);
    for (const Case& c : cases) {
        // Silences the click left over from an earlier press, so that a sound playing afterwards
        // belongs to this one.
        menu->MusicClickShort->Stop();
        Tap(std::string{kLevels} + std::to_string(c.level));
        EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr) << c.level;
        EXPECT_TRUE(Shown(kMessage)) << c.level;
        EXPECT_EQ(Label(kMessage), c.message);
        EXPECT_TRUE(menu->MusicClickShort->isPlaying()) << "the press is heard";
        // The top bar follows the message one frame later, both when it is hidden and when it
        // returns.
        Frame();
        EXPECT_FALSE(Shown("GameUi/TopBar")) << "hidden under the message";
        Tap(kMessageOk);
        Frame();
        EXPECT_FALSE(Shown(kMessage));
        EXPECT_TRUE(Shown("GameUi/TopBar"));
    }
    Tap(std::string{kLevels} + "1");
    EXPECT_EQ(GameUi::GameScr, Scr::MissionsScr) << "an open level is not held up";
}

// The city map counts the stars and time trials the free rule asks for, and names the city
// they open.
TEST_F(GameUiCity, TheCityMapTellsHowFarTheNextCityIs) {
    struct Case {
        int city;
        int stars;
        bool nextOpen;
        const char* rule;
    };
    // The stars are dealt out by WinStars, trials first, so 14 stars read as 10 of 10 trials and 3
    // stars as 3 of 10. Once the next city is open, the line drops the conditions and the trials.
    // City 3 has no city after it, so only its star count is left.
    const Case cases[] = {
        {0, 0, false,
         "DUBAI OPENS FOR FREE WITH 22 STARS AND ALL 10 TIME TRIALS WON\n0 OF 30 STARS WON, 0 OF "
         "10 TIME TRIALS"},
        {0, 14, false,
         "DUBAI OPENS FOR FREE WITH 22 STARS AND ALL 10 TIME TRIALS WON\n14 OF 30 STARS WON, 10 "
         "OF 10 TIME TRIALS"},
        {1, 3, false,
         "TORONTO OPENS FOR FREE WITH 22 STARS AND ALL 10 TIME TRIALS WON\n3 OF 30 STARS WON, 3 "
         "OF 10 TIME TRIALS"},
        {1, 5, true, "5 OF 30 STARS WON  |  TORONTO IS OPEN"},
        {3, 30, false, "30 OF 30 STARS WON"},
    };
    for (const Case& c : cases) {
        PrepareGuestProfile();
        ClearStars();  // the slot still holds the case before
        // Opens every city up to the one under test and marks its welcome as shown, so that the
        // press on its card goes directly to the map.
        for (int city = 0; city <= c.city; ++city) {
            GameShop::IS().CityPrice[static_cast<std::size_t>(city)] = 0;
            GameShop::IS().WelcomeScreenShown[static_cast<std::size_t>(city)] = 1;
        }
        // Reads one past the current city, so a row may set nextOpen only for a city that has
        // another after it.
        if (c.nextOpen) GameShop::IS().CityPrice[static_cast<std::size_t>(c.city) + 1] = 0;
        WinStars(c.city, c.stars);
        StoreProfile();
        Open();
        GoTo(Scr::GameLocScr);
        Tap("GameUi/CitySelection/Cards/Row/City" + std::to_string(c.city) + "/Button");
        Settle();
        ASSERT_EQ(GameUi::GameScr, Scr::CityMapScr) << c.city;
        EXPECT_TRUE(Shown(kStarRule));
        EXPECT_EQ(Label(kStarRule), c.rule) << c.city << " with " << c.stars << " stars";
    }
}

TEST_F(GameUiCity, TheCitySelectionTellsTheFreeWayIntoALockedCity) {
    PrepareGuestProfile();
    StoreProfile();
    Open();
    GoTo(Scr::GameLocScr);
    EXPECT_TRUE(Shown("GameUi/CitySelection/StarRule"));
    // This text is general: it names no city and gives no count, unlike the line on the city map.
    EXPECT_EQ(Label("GameUi/CitySelection/StarRule"),
              "OR WIN 22 STARS AND ALL 10 TIME TRIALS OF A CITY: THE NEXT ONE OPENS FOR FREE");
}

}  // namespace
}  // namespace rd
