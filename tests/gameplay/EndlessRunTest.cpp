// Endless runs: the traffic ramp, near-miss chains, the end at a declined crash offer with its
// result and bests, and a career that stays as it was — played through the real driving scene.
#include <string>
#include <vector>

#include "OpponentFixture.hpp"
#include "gameplay/EndlessRamp.hpp"
#include "gameplay/EndlessRun.hpp"
#include "gameplay/LevelParameters.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/EndlessBest.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd::test {
namespace {

// The gaps here are 1, 1.5, 3, 2.5 and 2 s, so the fourth hit also proves that a gap of exactly 3
// s carries the chain on. The sixth still pays 500: the multiplier stops at five.
TEST(NearMissChain, NearMissesWithinThreeSecondsStepTheBonusUpToFiveTimes) {
    NearMissChain chain;
    const std::vector<float> times{0, 1, 2.5f, 5.5f, 8, 10};
    const std::vector<int> bonuses{100, 200, 300, 400, 500, 500};
    for (std::size_t i = 0; i < times.size(); ++i)
        EXPECT_EQ(chain.Hit(times[i]), bonuses[i]) << "near miss " << i;
    // The cap holds back only the bonus; the length goes on counting past five.
    EXPECT_EQ(chain.length(), 6);
    EXPECT_EQ(chain.longest(), 6);
}

TEST(NearMissChain, ThreeSecondsWithoutOneOrACrashEndsTheChain) {
    NearMissChain chain;
    chain.Hit(0);
    chain.Hit(1);
    chain.Advance(4);  // exactly 3 s after the last: still on
    EXPECT_EQ(chain.length(), 2);
    // Now 3.01 s have passed since the hit at 1, so time alone ends the chain, without another
    // hit.
    chain.Advance(4.01f);
    EXPECT_EQ(chain.length(), 0);
    EXPECT_EQ(chain.Hit(4.5f), 100) << "a new chain starts at x1";
    EXPECT_EQ(chain.Hit(5), 200);
    chain.Break();
    // Only 0.5 s after the hit at 5, so without Break this one would have paid 300.
    EXPECT_EQ(chain.Hit(5.5f), 100) << "a crash ended it, however recent the last one";
    // The three chains were 2, 2 and 1 long; the longest outlives the end of the chain that set
    // it.
    EXPECT_EQ(chain.longest(), 2);
}

class Endless : public OpponentFixture {
  protected:
    // A new scene on a new engine, as the fixture starts one; the game's statics stay as the
    // last run left them, as they do in one process from run to run.
    void NewGame() { NewEngine(); }
    // The mode is set before Load, so the scene starts up as an endless run. A failed ASSERT in
    // here leaves only this helper, not the test that called it.
    void LoadEndless(int city = 0) {
        GameShop::IS().mGameMode = GameShop::kEndlessMode;
        GameShop::IS().curLevel = 0;
        Load(0, city);
        traffic = GameObject::Find("Traffic")->GetComponent<Opponent>();
        ASSERT_NE(traffic, nullptr);
    }
    void SignInAsGuest() { PlayerPrefs::SetString(stored::kLoginMode.name, "Guest"); }
    // A crash as the vehicle reports it, then the offer declined.
    void CrashAndEndRun() {
        // No vehicle is really hit, so both traces of a crash are set by hand: the flag that halts
        // the run and the count that sets the resume price and ends the run at the sixth.
        Player::isPlayerCrashed = true;
        Player::CrashNumber += 1;
        Frame(25);  // the pause menu opens
        Tap("GamePlayCanvas/PauseMenu/EndRun");
    }
    std::string TextAt(const std::string& path) {
        GameObject* object = GameObject::Find(path);
        // Find does not see inactive objects, so a hidden label reads as missing too. The path in
        // the returned text makes a failed comparison say which label it was.
        return object && object->GetComponent<Text>() ? object->GetComponent<Text>()->text()
                                                      : "<missing " + path + ">";
    }
    // A vehicle passed closely in the next lane: one near miss.
    void NearMiss(int i) {
        // Leaves 1.3 between the player's centre and the vehicle's near side. For a vehicle 2
        // wide, the player stands 2.3 left of the centre of lane 3.
        player->transform()->SetPosition({kLanes[3] - 1.3f - Size(i).x / 2, 0, PlayerZ()});
        // Put measures along the road from the player, so the vehicle starts 1 behind the player's
        // centre.
        Put(i, kLanes[3], -1, 0.8f);
        Frame();
    }
};

// Drives the distance to either side of each step rather than along the whole road, then checks
// that one frame is enough for the level flags and the traffic to take the step's values.
TEST_F(Endless, TheTrafficStepsThroughTheSixLevelSetUpsAndIsDensestTwoWayFromTheTablesDistance) {
    const auto steps = EndlessRampSteps();
    const RampStep* densest = nullptr;
    // Stops at the first step with all three flags set, as later ones may share them. The loop
    // goes by reference because the address is compared and subtracted below, so it must point
    // into steps itself.
    for (const RampStep& step : steps) {
        if (step.twoLane && step.naughty && step.dense) {
            densest = &step;
            break;
        }
    }
    ASSERT_NE(densest, nullptr);
    LoadEndless();
    EXPECT_GT(LevelParameters::AccidentPointDistance, 1e8f) << "no accident site";
    EXPECT_GT(LevelParameters::TrafficJamDistance, 1e8f) << "no jam";
    for (const RampStep& step : steps) {
        SCOPED_TRACE(step.from);
        M::mDistance = step.from - 1;
        Frame();
        if (&step == densest) {
            EXPECT_FALSE(LevelParameters::isTwoLane &&
                         LevelParameters::isDensityOpponentVehiclesHigh &&
                         LevelParameters::isPercentageNaughtyVehiclesHigh)
                << "not yet densest just before";
        }
        M::mDistance = step.from + 1;
        Frame();
        EXPECT_EQ(LevelParameters::isTwoLane, step.twoLane);
        EXPECT_EQ(LevelParameters::isPercentageNaughtyVehiclesHigh, step.naughty);
        EXPECT_EQ(LevelParameters::isDensityOpponentVehiclesHigh, step.dense);
        EXPECT_EQ(traffic->counterMax, step.cutInFrames);
        EXPECT_EQ(traffic->rowGap, step.rowGap);
        // Lane 0 is on the left, where a two-way road has its oncoming traffic; a negative speed
        // drives towards the player.
        EXPECT_EQ(traffic->spd[0] < 0, step.twoLane) << "oncoming lanes on a two-way road";
    }
    // The levels' six set-ups all come, each once, before the tightening.
    std::vector<std::vector<bool>> seen;
    for (const RampStep& step : steps) {
        const std::vector<bool> setUp{step.twoLane, step.naughty, step.dense};
        // A step that changes only the row gap or the cut-in frames repeats the flags of the one
        // before it and is not counted as a new set-up.
        if (seen.empty() || seen.back() != setUp) seen.push_back(setUp);
    }
    EXPECT_EQ(seen.size(), 6u);
    // Puts the densest set-up at index 5, whatever the table's length: with 10 steps the last is
    // index 9, and 9 - 5 = 10 - 6. The five steps before it therefore each bring a set-up of their
    // own.
    EXPECT_EQ(&steps.back() - densest, static_cast<long>(steps.size()) - 6) << "then it tightens";
}

TEST_F(Endless, PlayAgainStartsTheRampFromTheFirstSetUp) {
    LoadEndless();
    M::mDistance = 9000;
    Frame();
    // Makes sure the ramp had really moved on; otherwise the one-way checks after Play Again would
    // prove nothing.
    ASSERT_TRUE(LevelParameters::isTwoLane);
    CrashAndEndRun();
    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    EXPECT_FALSE(LevelParameters::isTwoLane);
    EXPECT_EQ(traffic->spd[0] > 0, true) << "one-way speeds again";
    EXPECT_EQ(traffic->counterMax, EndlessRampSteps().front().cutInFrames);
}

TEST_F(Endless, ChainedNearMissesMultiplyTheBonusAndTheCareerKeepsItsHundred) {
    for (const bool endless : {false, true}) {
        SCOPED_TRACE(endless ? "endless" : "career");
        // NewGame keeps the statics, so without this the endless pass would begin with the score
        // and flags of the career pass.
        ResetGame();
        NewGame();
        GameShop::IS().mGameMode = endless ? GameShop::kEndlessMode : GameShop::kCareerMode;
        LoadLevel(0);
        GameShop::IS().isAuto = true;
        // 0.8 is the slowest speed at which a close pass counts. Capping maxSPD as well keeps the
        // automatic accelerator from changing it between passes.
        player->maxSPD = player->spd = 0.8f;
        ClearRoad();
        player->transform()->SetPosition({0, 0, 400});
        std::vector<float> bonuses;
        // Each pass uses another vehicle of the pool, and each takes a single frame, so the
        // chain's three seconds never run out in between.
        for (int i = 20; i < 25; ++i) {
            const float before = M::mScore;
            NearMiss(i);
            bonuses.push_back(M::mScore - before);
        }
        const std::vector<float> expected = endless ? std::vector<float>{100, 200, 300, 400, 500}
                                                    : std::vector<float>{100, 100, 100, 100, 100};
        // The frame also earns driving points, a tenth of the speed: at 0.8 the first rise is
        // about 100.08, which the tolerance of 0.2 lets through.
        for (std::size_t k = 0; k < expected.size(); ++k)
            EXPECT_NEAR(bonuses[k], expected[k], 0.2f) << "near miss " << k;
        if (endless) {
            Frame();  // the label may show the traffic's frame a frame late
            EXPECT_EQ(TextAt("GamePlayCanvas/Controls/Score/Chain"), "x5");
            // 190 frames at 60 a second are about 3.17 s, just past the chain's limit.
            Frame(60 * 3 + 10);  // three seconds without one
            EXPECT_EQ(GameObject::Find("GamePlayCanvas/Controls/Score/Chain"), nullptr)
                << "the chain is over, its multiplier gone";
            EXPECT_EQ(EndlessRun::chain.longest(), 5);
        }
    }
}

TEST_F(Endless, NoTimeLimitADeclinedCrashEndsTheRunWithItsResultAndNoFuelCost) {
    // The login mode picks the key the best is stored under, so it must be set before the run
    // ends.
    SignInAsGuest();
    LoadEndless();
    EXPECT_EQ(TextAt("GamePlayCanvas/Controls/Time"), "NO LIMIT");
    GameShop::IS().isAuto = true;
    Frame(60 * 200);  // longer than any level's limit
    EXPECT_FALSE(run->GameOverScreenShown) << "no clock ends it";
    const int fuel = GameShop::IS().mTotalFuel;
    const int coins = GameShop::IS().mTotalCoins;
    // The exact 2345 expected below also relies on the distance standing still during the frames
    // between the crash and the end.
    M::mDistance = 2345;
    CrashAndEndRun();
    ASSERT_TRUE(run->GameOverScreenShown);
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Headline"), "GAME OVER");
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/LossReason"), "DISTANCE 2345 M");
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/WinBanner"), "NEW BEST");
    EXPECT_EQ(GameShop::IS().mTotalFuel, fuel) << "an endless run costs no fuel";
    // Only whole hundreds pay: 2345 gives 23 and the last 45 units give nothing.
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins + 23) << "a coin for every 100 units";
    EXPECT_EQ(TextAt("GamePlayCanvas/GameOverPanel/Result/Coins"), "23");
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestEndlessBestDistance"), 2345.0f);

    // A shorter run with a lower score is no new best and leaves the best as it was.
    Tap("GamePlayCanvas/GameOverPanel/Result/PlayAgain");
    ASSERT_FALSE(run->GameOverScreenShown);
    M::mDistance = 1000;
    // A higher score alone makes a new best, so a short distance would not be enough to rule one
    // out.
    M::mScore = 0;
    CrashAndEndRun();
    EXPECT_EQ(GameObject::Find("GamePlayCanvas/GameOverPanel/WinBanner"), nullptr);
    EXPECT_EQ(PlayerPrefs::GetFloat("GuestEndlessBestDistance"), 2345.0f);
}

TEST_F(Endless, ResumingACrashCostsTheCareersPricesAndTheSixthCrashEndsTheRun) {
    LoadEndless();
    const int coins = GameShop::IS().mTotalCoins;
    int paid = 0;
    for (int crash = 1; crash <= 5; ++crash) {
        Player::isPlayerCrashed = true;
        Player::CrashNumber += 1;
        Frame(25);
        EXPECT_NE(GameObject::Find("GamePlayCanvas/PauseMenu/EndRun"), nullptr);
        Tap("GamePlayCanvas/PauseMenu/Continue");
        // The expected sum comes from the game's own price for each crash number, so this checks
        // that each price is taken once, not what the prices are.
        paid += GamePlayUI::ResumePriceCharged(crash);
        EXPECT_EQ(GameShop::IS().mTotalCoins, coins - paid);
        Frame(130);
    }
    Player::isPlayerCrashed = true;
    Player::CrashNumber += 1;
    // One frame and no tap: the sixth crash goes straight to the result, without the offer that
    // the first five waited 25 frames for.
    Frame();
    EXPECT_TRUE(run->GameOverScreenShown);
}

TEST(EndlessBests, TheLoginModeDecidesWhoseBestItIs) {
    ResetGame();
    EXPECT_FALSE(RecordEndlessRun(100, 10) && stored::kLoginMode.IsStored());
    PlayerPrefs::SetString(stored::kLoginMode.name, "Guest");
    EXPECT_TRUE(RecordEndlessRun(500, 50));
    PlayerPrefs::SetString(stored::kLoginMode.name, "Facebook");
    EXPECT_EQ(ReadEndlessBest().distance, 0) << "the Facebook player has none yet";
    EXPECT_TRUE(RecordEndlessRun(300, 70));
    EXPECT_FALSE(RecordEndlessRun(200, 60));
    // Distance and score are kept as separate maxima: this run raises the score to 80 while the
    // distance stays at 300 from an earlier run.
    EXPECT_TRUE(RecordEndlessRun(250, 80)) << "a higher score alone is a new best";
    EXPECT_EQ(ReadEndlessBest().distance, 300);
    EXPECT_EQ(ReadEndlessBest().score, 80);
    PlayerPrefs::SetString(stored::kLoginMode.name, "Guest");
    EXPECT_EQ(ReadEndlessBest().distance, 500);
    EXPECT_EQ(ReadEndlessBest().score, 50);
    PlayerPrefs::SetFloat("GuestEndlessBestDistance", -1);
    EXPECT_EQ(ReadEndlessBest().distance, 0) << "a stored value out of range reads as none";
}

TEST_F(Endless, ACareerRunAfterAnEndlessOneGoesAsOnAFreshStart) {
    // Every traffic vehicle and the player, frame by frame: a career level of the densest
    // two-way set-up, driven on the automatic accelerator.
    auto careerRun = [this] {
        // Only the scene is new. The statics stay as the run before left them, so the level load
        // itself has to put right whatever the endless run changed.
        NewGame();
        GameShop::IS().mGameMode = GameShop::kCareerMode;
        GameUi::GameScr = Scr::GameLoading;  // as the menu leaves it
        LoadLevel(9);
        GameShop::IS().isAuto = true;
        // What the level set, which the endless run had changed.
        std::vector<std::string> lines{
            std::to_string(LevelParameters::AccidentPointDistance) + " " +
            std::to_string(LevelParameters::TrafficJamDistance) + " " +
            std::to_string(LevelParameters::TimeLimit) + " " + std::to_string(traffic->rowGap) +
            " " + std::to_string(LevelParameters::isTwoLane) +
            std::to_string(LevelParameters::isPercentageNaughtyVehiclesHigh) +
            std::to_string(LevelParameters::isDensityOpponentVehiclesHigh)};
        for (int f = 0; f < 1500; ++f) {
            Frame();
            std::string line = std::to_string(M::mDistance) + " " + std::to_string(M::mScore) +
                               " " + std::to_string(traffic->counterMax);
            for (int i = 0; i < traffic->poolSize(); ++i) {
                const Vector3 at = At(i);
                line += " " + std::to_string(Active(i)) + std::to_string(at.x) + "," +
                        std::to_string(at.z);
            }
            // Positions are compared as text with six decimals, so a tiny drift in a single
            // vehicle shows up as a difference.
            lines.push_back(std::move(line) + " " + std::to_string(X()));
        }
        return lines;
    };
    const std::vector<std::string> fresh = careerRun();
    NewGame();
    LoadEndless();
    GameShop::IS().isAuto = true;
    M::mDistance = 13000;  // the tightest step
    // Ten seconds at the tightest step give the traffic time to be placed and driven under its
    // values before the run ends.
    Frame(600);
    CrashAndEndRun();
    ASSERT_TRUE(run->GameOverScreenShown);
    const std::vector<std::string> after = careerRun();
    ASSERT_EQ(fresh.size(), after.size());
    // Entry 0 holds the level's settings and entry n the state after frame n. The loop stops at
    // the first difference, since the frames after it would most likely differ too.
    for (std::size_t f = 0; f < fresh.size(); ++f)
        ASSERT_EQ(fresh[f], after[f]) << "frame " << f;
}

}  // namespace
}  // namespace rd::test
