// End to end: the automatic driver's way through the menu to its level and back to the city map,
// the refusal of a locked level and what --unlock-all opens.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AutoplaySupport.hpp"
#include "menus/GameUi.hpp"
#include "profile/GameShop.hpp"

namespace rd::test {
namespace {

// Each program run in this process starts from the profile a new process has.
class AutoplayFromTheMenu : public ::testing::Test, FreshGame {};

// The third index is the mission. StarKey(0, 1, 0) gives
// "GuestCityLevelMissionCompleted[0][1][0]", the first mission of city 0's level 1. The prefix is
// that of the guest slot, so the key finds nothing saved under a Facebook sign-in.
std::string StarKey(int city, int level, int mission) {
    return "GuestCityLevelMissionCompleted[" + std::to_string(city) + "][" + std::to_string(level) +
           "][" + std::to_string(mission) + "]";
}

// Cuts from the last opening brace to the end of the output, so any earlier text or result is left
// out. This holds as long as the result is a flat object, since a nested one would move the cut to
// its inner brace. Without a brace the placeholder makes Field answer "<missing ...>", and the
// comparison fails with a readable text.
std::string LastResult(const ProgramRun& run) {
    const auto at = run.out.rfind('{');
    return at == std::string::npos ? std::string{"<no result>"} : run.out.substr(at);
}

// All three starts share one data folder and their order matters: the refusal needs a folder
// without a win, and the last run needs the star the middle one saved.
TEST_F(AutoplayFromTheMenu, TheFirstLevelIsWonThenTheSecondOpensOnTheMapAndIsWonToo) {
    TempFolder folder("e2e");
    const fs::path data = folder.path() / "data";
    const ProgramRun early = RunRescueDrive({"--headless", "--autoplay", "--level", "1"}, data);
    EXPECT_EQ(early.exitCode, 2) << "level 1 is locked before level 0 is won";

    const ProgramRun first = RunRescueDrive({"--headless", "--autoplay", "--seed", "3"}, data);
    ASSERT_EQ(first.exitCode, 0) << first.err;
    EXPECT_EQ(Field(LastResult(first), "result"), "\"won\"") << first.out;
    EXPECT_EQ(Field(LastResult(first), "level"), "0");
    {
        // The scope closes the store before the program is started on the same folder again.
        ReopenedStore store(data);
        ASSERT_TRUE(store.opened());
        EXPECT_EQ(PlayerPrefs::GetInt("GuestWelcomeScreenShown[0]", -1), 1)
            << "the first visit of the city showed its welcome board";
        // The default of -1 tells a key that was never written from a stored 0, so this line also
        // requires that the key exists.
        EXPECT_EQ(PlayerPrefs::GetInt("GuestWelcomeScreenShown[1]", -1), 0);
        EXPECT_EQ(PlayerPrefs::GetInt(StarKey(0, 0, 0), -1), 1);
        EXPECT_FALSE(PlayerPrefs::HasKey("PlayerWonLastGame")) << "deleted as the program quits";
    }

    // A new start of the program: the main menu, the city (no welcome board now), its map,
    // where level 1 is open now.
    const ProgramRun second =
        RunRescueDrive({"--headless", "--autoplay", "--level", "1", "--seed", "3"}, data);
    ASSERT_EQ(second.exitCode, 0) << second.err;
    const std::string line = LastResult(second);
    EXPECT_EQ(Field(line, "result"), "\"won\"") << line;
    EXPECT_EQ(Field(line, "level"), "1");
    // The profile begins with 1000 coins and each of these wins pays 100: 1100 after the first
    // run, 1200 after this one. A profile that was not carried over would show 1100.
    EXPECT_EQ(Field(line, "coins"), "1200") << "paid into the profile the first run left";
    ReopenedStore store(data);
    EXPECT_EQ(PlayerPrefs::GetInt(StarKey(0, 1, 0), -1), 1);
}

// One refusal to provoke: the arguments added to the common ones, and a piece of the message
// expected on the error output.
struct Locked {
    std::vector<std::string> args;
    std::string named;  // what the line says opens it
};

TEST_F(AutoplayFromTheMenu, ALockedCityOrLevelIsRefusedInOneLineNamingWhatOpensIt) {
    // The cases cover a level locked by the level before it, a city locked by its price and a city
    // locked by progress in another. With both --city 3 and --level 4 given, the line is expected
    // to name the city.
    const std::vector<Locked> cases{
        {{"--level", "1"}, "--city 0 --level 1 is locked: it opens once a mission of --level 0"},
        {{"--level", "9"}, "once a mission of --level 8 is won"},
        {{"--city", "1"}, "--city 1 is locked: it opens for 1000 diamonds"},
        {{"--city", "3", "--level", "4"}, "--city 3 is locked: it opens for 2000 diamonds"},
        {{"--city", "2"}, "once --city 1 has every time trial won and 22 of its 30 stars"},
    };
    for (const Locked& locked : cases) {
        SCOPED_TRACE(locked.named);
        TempFolder folder("e2e");
        std::vector<std::string> args{"--headless", "--autoplay"};
        args.insert(args.end(), locked.args.begin(), locked.args.end());
        const ProgramRun run = RunRescueDrive(args, folder.path() / "data");
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(locked.named), std::string::npos) << run.err;
        // Exactly one newline means the message is one finished line, with no usage text or log
        // around it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        // The program is given a subfolder that does not exist yet, so its absence afterwards
        // shows that the refusal came before a store was created.
        EXPECT_FALSE(fs::exists(folder.path() / "data")) << "nothing written";
    }
}

TEST_F(AutoplayFromTheMenu, ARefusalLeavesTheSavesOfAFolderAsTheyWere) {
    TempFolder folder("e2e");
    const ProgramRun won =
        RunRescueDrive({"--headless", "--autoplay", "--seed", "3"}, folder.path());
    ASSERT_EQ(won.exitCode, 0) << won.err;
    const std::string saved = ReadBytes(folder.file());
    // Without this check, two empty reads would compare as equal at the end and the test would
    // prove nothing.
    ASSERT_FALSE(saved.empty());
    // Level 1 is open now, level 2 is not.
    const ProgramRun refused =
        RunRescueDrive({"--headless", "--autoplay", "--level", "2"}, folder.path());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("a mission of --level 1"), std::string::npos) << refused.err;
    // Comparing bytes instead of chosen keys catches a change to any entry of the file.
    EXPECT_EQ(ReadBytes(folder.file()), saved);
}

TEST_F(AutoplayFromTheMenu, UnlockAllOpensEveryCityAndTheLevelsBeforeTheChosenOneAndNothingMore) {
    TempFolder folder("e2e");
    const ProgramRun run = RunRescueDrive(
        {"--headless", "--autoplay", "--unlock-all", "--city", "2", "--level", "3", "--seed", "3"},
        folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line = LastResult(run);
    EXPECT_EQ(Field(line, "result"), "\"won\"") << line;
    EXPECT_EQ(Field(line, "city"), "2");
    EXPECT_EQ(Field(line, "level"), "3");
    EXPECT_EQ(Field(line, "coins"), "1100") << "the wallet is not part of the grant";

    ReopenedStore store(folder.path());
    // An opened city is stored with a price of 0. The default of -1 keeps a missing key from
    // passing as open.
    for (int city = 0; city < 4; ++city) {
        EXPECT_EQ(PlayerPrefs::GetInt("GuestCityPrice[" + std::to_string(city) + "]", -1), 0)
            << "city " << city;
    }
    // The grant gives the levels before the chosen one only their first star, which is enough to
    // open the next level. Missions 1 and 2 must be stored as not won.
    for (int level = 0; level < 3; ++level) {
        EXPECT_EQ(PlayerPrefs::GetInt(StarKey(2, level, 0), -1), 1) << "level " << level;
        for (int m = 1; m < 3; ++m)
            EXPECT_EQ(PlayerPrefs::GetInt(StarKey(2, level, m), -1), 0);
    }
    EXPECT_EQ(PlayerPrefs::GetInt(StarKey(2, 3, 0), -1), 1) << "won by the run itself";
    EXPECT_EQ(PlayerPrefs::GetInt(StarKey(2, 4, 0), -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt(StarKey(1, 0, 0), -1), 0) << "other cities keep their stars";
}

TEST_F(AutoplayFromTheMenu, UnlockAllIsRefusedWithoutTheDriver) {
    TempFolder folder("e2e");
    const ProgramRun run =
        RunRescueDrive({"--headless", "--unlock-all", "--frames", "2"}, folder.path() / "data");
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_NE(run.err.find("--unlock-all works only with --autoplay"), std::string::npos)
        << run.err;
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_FALSE(fs::exists(folder.path() / "data"));
}

// The menu scene in this process, the driver heading for a level of city 0.
class MenuSession : public DrivenSession {
  protected:
    // The goal's numbers are city, level and car. Naming "GameUi" replaces the base's default
    // scene, so the driver has to find its way through the menu screens.
    MenuSession() : DrivenSession("GameUi", Autopilot::Goal{0, 0, 0}) {}

    // Drives until the run's game-over screen, keeping each screen the game passes.
    std::vector<Scr> ScreensUntilGameOver() {
        // DriveUntil checks its condition before each frame, so the condition also serves as the
        // sampler. A screen is added only when it differs from the last one: a long stay gives one
        // entry, a later return gives another. If three minutes of game time pass without a
        // game-over screen, the list so far is returned, and callers must check run() themselves.
        std::vector<Scr> seen;
        DriveUntil(
            [&] {
                if (seen.empty() || seen.back() != GameUi::GameScr) seen.push_back(GameUi::GameScr);
                return run() && run()->GameOverScreenShown;
            },
            60 * 60 * 3);
        return seen;
    }
    // Reads the object's own active flag, not that of its parents. A path that is not found counts
    // as not shown.
    bool Shown(const std::string& path) const {
        GameObject* object = GameObject::Find(path);
        return object && object->activeSelf();
    }
    // Replaces the driver but keeps the engine, the input and the profile, so the new one sets out
    // from whatever screen the game is on.
    void NewGoal(Autopilot::Goal goal) {
        driver = std::make_unique<Autopilot>(*input, *engine->GetSystem<UiSystem>(),
                                             DriveStyle::Clean, goal);
    }
};

TEST_F(MenuSession, TheWayPassesTheWelcomeBoardTheMapAndTheMissionsAndComesBackToTheMap) {
    const std::vector<Scr> first = ScreensUntilGameOver();
    const std::vector<Scr> way{Scr::MenuScr,     Scr::GameLocScr,  Scr::WelcomeScr, Scr::CityMapScr,
                               Scr::MissionsScr, Scr::GameLoading, Scr::GamePlayScr};
    EXPECT_EQ(first, way);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->GameOverText->text(), "You Won");

    driver->ReturnToMenu();
    ASSERT_TRUE(DriveUntil([&] { return driver->phase() == Autopilot::Phase::BackInMenu; }, 600));
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr) << "a won run comes back to the map";
    // The map's object names count levels from 1: Level1 is level 0, which was just won, and
    // Level2 is level 1, the next goal.
    EXPECT_TRUE(Shown("GameUi/CityMap/Levels/Level1/Won0")) << "with the new star";
    EXPECT_FALSE(Shown("GameUi/CityMap/Levels/Level2/Lock")) << "and level 2 open";
    EXPECT_TRUE(Shown("GameUi/CityMap/Levels/Level3/Lock"));

    // From the map straight to the next level: no welcome board on a second visit.
    NewGoal({0, 1, 0});
    // The first sample is taken before the driver's first step, which is why the map it starts on
    // heads the expected list.
    const std::vector<Scr> second = ScreensUntilGameOver();
    const std::vector<Scr> shorter{Scr::CityMapScr, Scr::MissionsScr, Scr::GameLoading,
                                   Scr::GamePlayScr};
    EXPECT_EQ(second, shorter);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->GameOverText->text(), "You Won");
    EXPECT_EQ(GameShop::IS().curLevel, 1);
    EXPECT_EQ(GameShop::IS().CityLevelMissionCompleted(0, 1, 0), 1);
}

// Another car than the one the garage shows: the driver opens the garage from the missions
// screen, steps the shorter way round with its arrows and comes back to START.
struct CarWay {
    int car;
    // Both the starting car and the chosen one are included.
    std::vector<int> shown;  // the cars the garage shows on the way, from car 0
};

TEST_F(MenuSession, TheDriverChoosesItsCarInTheGarageByItsArrowsTheShorterWayRound) {
    // The garage wraps round its 16 cars. Car 3 is 3 steps forward against 13 back; car 14 is 2
    // steps back by way of 15, against 14 forward. Car 8 is 8 steps either way, and the tie is
    // expected to go forward.
    const std::vector<CarWay> ways{
        {3, {0, 1, 2, 3}},
        {14, {0, 15, 14}},
        {8, {0, 1, 2, 3, 4, 5, 6, 7, 8}},
    };
    GameShop& shop = GameShop::IS();
    for (const CarWay& way : ways) {
        SCOPED_TRACE("car " + std::to_string(way.car));
        NewGoal({0, 0, way.car});
        const std::int32_t coins = shop.mTotalCoins;
        const std::int32_t diamonds = shop.mTotalDiamonds;
        const auto price = shop.CarPrice[static_cast<std::size_t>(way.car)];
        std::vector<Scr> screens;
        std::vector<int> shown;
        ASSERT_TRUE(DriveUntil(
            [&] {
                if (screens.empty() || screens.back() != GameUi::GameScr)
                    screens.push_back(GameUi::GameScr);
                // The selection is recorded only while the garage is open, once for each change,
                // so a skipped car or a turn the wrong way shows in the list.
                if (GameUi::GameScr == Scr::ShopScr &&
                    (shown.empty() || shown.back() != shop.CarSel))
                    shown.push_back(shop.CarSel);
                return GameUi::GameScr == Scr::GamePlayScr;
            },
            60 * 30));
        EXPECT_EQ(shown, way.shown);
        // Only the part from the missions screen on is compared, because the way there differs:
        // the first pass starts at the main menu, later ones at the map.
        const auto missions = std::find(screens.begin(), screens.end(), Scr::MissionsScr);
        ASSERT_NE(missions, screens.end());
        const std::vector<Scr> tail{missions, screens.end()};
        const std::vector<Scr> garage{Scr::MissionsScr, Scr::ShopScr, Scr::MissionsScr,
                                      Scr::GameLoading, Scr::GamePlayScr};
        EXPECT_EQ(tail, garage);
        EXPECT_EQ(shop.CarSel, way.car) << "the run drives the chosen car";
        // A car for sale may be driven as the garage shows it: nothing is bought.
        EXPECT_EQ(shop.CarPrice[static_cast<std::size_t>(way.car)], price);
        EXPECT_EQ(shop.mTotalCoins, coins);
        EXPECT_EQ(shop.mTotalDiamonds, diamonds);

        // Back to the start for the next car: the game-over screen, the map, car 0 again.
        driver->ReturnToMenu();
        // The run is still going when the return is asked for, so it is first driven to its
        // game-over screen and only then back to the menu.
        ASSERT_TRUE(DriveUntil([&] { return run() && run()->GameOverScreenShown; }, 60 * 60 * 3));
        ASSERT_TRUE(
            DriveUntil([&] { return driver->phase() == Autopilot::Phase::BackInMenu; }, 600));
        // The selection outlives the run. Left at 3, the next pass would start from car 3 and not
        // match a list that begins with 0.
        shop.CarSel = 0;
    }
}

TEST_F(AutoplayFromTheMenu, TheResultLineNamesTheCarChosenInTheGarage) {
    TempFolder folder("e2e");
    const ProgramRun run =
        RunRescueDrive({"--headless", "--autoplay", "--car", "13", "--seed", "3"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(Field(LastResult(run), "car"), "13") << run.out;
    EXPECT_EQ(Field(LastResult(run), "coins"), "1100") << "the car was driven, not bought";
}

// The program refuses a locked level before it starts. Here the driver is given the goal directly,
// so it meets the lock on the map itself and must end in its Stuck phase within 600 frames, ten
// seconds of game time.
TEST_F(MenuSession, ALevelTheMapKeepsLockedLeavesTheDriverStuckInsteadOfPlaying) {
    NewGoal({0, 4, 0});
    EXPECT_TRUE(DriveUntil([&] { return driver->phase() == Autopilot::Phase::Stuck; }, 600));
    EXPECT_EQ(GameUi::GameScr, Scr::CityMapScr);
    EXPECT_EQ(run(), nullptr) << "no run was started";
}

}  // namespace
}  // namespace rd::test
