// Mission result: a won run's stars, coins and diamonds for each kind of mission.
#include <array>
#include <string>

#include "DrivingFixture.hpp"
#include "gameplay/RunState.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Sprite.hpp"
#include "platform/ui/Text.hpp"

namespace rd::test {
namespace {

// Each test loads the real driving scene, takes the balances it needs, ends the run through Win
// and then compares the profile with the texts of the result panel.
class MissionResult : public DrivingFixture {
  protected:
    // Wins the run at city/level with the given car, after or without a crash and the siren.
    void Win(bool crashed, bool siren) {
        // The siren has to come first: the run is won in the single frame after the distance is
        // set, and the tap needs the controls of a run still going on.
        if (siren) Tap("GamePlayCanvas/Controls/Siren/HornOn");
        // Clearing the flag stands for a crash, so no collision has to be staged.
        if (crashed) run->isReachedWithoutCrash = false;
        M::mDistance = 4985;
        Frame();
        ASSERT_EQ(run->GameOverText->text(), "You Won");
    }
    // Reads the stored star, 1 when earned, of the city and level selected now, so the selection
    // must still be that of the run.
    int Star(int m) const {
        const GameShop& shop = GameShop::IS();
        return shop.CityLevelMissionCompleted(shop.mGameLoc, shop.curLevel, m);
    }
    // The child may be a nested path such as "WinOnly/Mission0/Title". Find sees active objects
    // only, so call this once the panel is up.
    std::string Result(const char* child) {
        return GameObject::Find(std::string{"GamePlayCanvas/GameOverPanel/Result/"} + child)
            ->GetComponent<Text>()
            ->text();
    }
};

TEST_F(MissionResult, ACleanWinEarnsAllThreeStars) {
    Load(0, 0);
    // Taken before the win, as the checks below compare differences and not absolute balances.
    const int coins = GameShop::IS().mTotalCoins;
    const int diamonds = GameShop::IS().mTotalDiamonds;
    Win(false, false);
    EXPECT_EQ(Star(0) + Star(1) + Star(2), 3);
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins + 100);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, diamonds + 50);
    EXPECT_EQ(Result("Coins"), "100");
    EXPECT_EQ(Result("Diamonds"), "50");
}

// One missed star halves the diamonds, from 50 to 25.
TEST_F(MissionResult, AWinAfterACrashMissesTheNoAccidentStar) {
    Load(0, 0);
    const int diamonds = GameShop::IS().mTotalDiamonds;
    Win(true, false);
    EXPECT_EQ(Star(0), 1);
    EXPECT_EQ(Star(1), 1);
    EXPECT_EQ(Star(2), 0);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, diamonds + 25);
    EXPECT_EQ(Result("Diamonds"), "25");
}

TEST_F(MissionResult, TheVehicleMissionCountsWhateverTheSiren) {
    GameShop::IS().curLevel = 0;
    Load(5, 1);  // city 1, level 1: no siren, with an ambulance
    const int diamonds = GameShop::IS().mTotalDiamonds;
    Win(false, true);
    EXPECT_EQ(Star(0), 1);
    EXPECT_EQ(Star(1), 0) << "the siren was used";
    EXPECT_EQ(Star(2), 1);
    EXPECT_EQ(GameShop::IS().mTotalDiamonds, diamonds + 25);
}

// All three stars are written as 1 before the win, so the full 100 coins and 50 diamonds cannot
// depend on a star being new.
TEST_F(MissionResult, AReplayPaysAgain) {
    Load(0, 0);
    GameShop& shop = GameShop::IS();
    for (int m = 0; m < 3; ++m)
        shop.CityLevelMissionCompleted(0, 0, m) = 1;
    const int coins = shop.mTotalCoins;
    const int diamonds = shop.mTotalDiamonds;
    Win(false, false);
    EXPECT_EQ(shop.mTotalCoins, coins + 100);
    EXPECT_EQ(shop.mTotalDiamonds, diamonds + 50);
    EXPECT_EQ(Star(0) + Star(1) + Star(2), 3);
}

// The win screen shows this run's stars, lit only where the run earned them, under the titles
// of the level's missions, and the run's score.
TEST_F(MissionResult, TheWinScreenShowsTheStarsOfThisRunWithTheMissionTitles) {
    // Entry m of titles and earned belongs to mission m.
    struct Case {
        int city;
        int car;
        bool siren;
        bool crashed;
        std::array<const char*, 3> titles;
        std::array<bool, 3> earned;
    };
    // The last two rows share city 3: car 0 misses the police car star and car 12 earns it.
    const Case cases[] = {
        {0, 0, false, false, {"TIME TRIAL", "NO SIREN", "NO ACCIDENT"}, {true, true, true}},
        {0, 0, true, false, {"TIME TRIAL", "NO SIREN", "NO ACCIDENT"}, {true, false, true}},
        {0, 0, false, true, {"TIME TRIAL", "NO SIREN", "NO ACCIDENT"}, {true, true, false}},
        {3, 0, true, false, {"TIME TRIAL", "NO SIREN", "WITH POLICE CAR"}, {true, false, false}},
        {3, 12, false, false, {"TIME TRIAL", "NO SIREN", "WITH POLICE CAR"}, {true, true, true}},
    };
    // The profile is reset once per test, not per row. The second row replays city 0 after the
    // first earned all its stars there, and still expects a white star for the siren mission.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.titles[2]);
        SCOPED_TRACE(c.siren ? "siren" : c.crashed ? "crash" : "clean");
        GameShop::IS().curLevel = 0;
        Load(c.car, c.city);
        // The half point leaves room for the driving points of the few frames in Win, as the panel
        // shows whole points.
        M::mScore = 1234.5f;
        Win(c.crashed, c.siren);
        for (int m = 0; m < 3; ++m) {
            const std::string row =
                "GamePlayCanvas/GameOverPanel/Result/WinOnly/Mission" + std::to_string(m);
            EXPECT_EQ(Result(("WinOnly/Mission" + std::to_string(m) + "/Title").c_str()),
                      c.titles[static_cast<std::size_t>(m)])
                << m;
            // The sprite tells an earned star from a missed one, as both are shown.
            const auto* star = GameObject::Find(row + "/Star")->GetComponent<Image>();
            EXPECT_EQ(star->sprite(), c.earned[static_cast<std::size_t>(m)] ? SpriteId::YellowStar
                                                                            : SpriteId::WhiteStar)
                << m;
        }
        EXPECT_EQ(Result("Score"), "Score: 1234");
    }
}

// With TimeValue at 0.5 the very next frame ends the run as lost, and the panel then reads 0
// diamonds.
TEST_F(MissionResult, ALossEarnsNothing) {
    Load(0, 0);
    const int coins = GameShop::IS().mTotalCoins;
    run->TimeValue = 0.5f;
    Frame();
    EXPECT_EQ(Star(0), 0);
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins);
    EXPECT_EQ(Result("Diamonds"), "0");
}

}  // namespace
}  // namespace rd::test
