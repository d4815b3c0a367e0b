// End to end: whole runs from the menu (and, in this process, from the quick-start menu) through
// the real screens, played by the automatic driver, with the profile checked where it is kept:
// the preference store.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "AutoplaySupport.hpp"
#include "FreshGame.hpp"
#include "GlFixture.hpp"
#include "ProgramArguments.hpp"
#include "StoreTestSupport.hpp"
#include "app/Program.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

// Each program run in this process starts from the game a new process finds, whatever the
// tests before it left in the profile.
class AutoplayProgram : public ::testing::Test, FreshGame {};

// The profile starts with 1000 coins and 100 diamonds. A clean win with all three stars adds 100
// coins and 2 x 25 diamonds, which gives the 1100 and 150 expected here. The result line and the
// stored guest slot must agree on both.
TEST_F(AutoplayProgram, ACleanRunOfTheFirstLevelWinsThreeStarsAndPaysIntoTheGuestSlot) {
    TempFolder folder("e2e");
    const ProgramRun run = RunRescueDrive(
        {"--headless", "--autoplay", "--seed", "3", "--style", "clean"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The last brace on stdout opens the final result object, which is flat, so whatever was
    // printed earlier is cut off. With no brace at all, rfind gives npos and substr throws, which
    // fails the test.
    const std::string line = run.out.substr(run.out.rfind('{'));
    EXPECT_EQ(Field(line, "result"), "\"won\"") << line;
    EXPECT_EQ(Field(line, "siren"), "false");
    EXPECT_EQ(Field(line, "crashes"), "0");
    EXPECT_EQ(Field(line, "stars"), "[1,1,1]");
    EXPECT_EQ(Field(line, "coins"), "1100");
    EXPECT_EQ(Field(line, "diamonds"), "150");
    EXPECT_EQ(Field(line, "seed"), "3");

    // The store can be reopened here because RunRescueDrive returns only after the program has
    // ended. Declared after the folder, it is destroyed first, so the store is closed before the
    // folder object goes.
    ReopenedStore store(folder.path());
    ASSERT_TRUE(store.opened());
    EXPECT_EQ(PlayerPrefs::GetString("LoginMode"), "Guest");
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNickName"), "Autopilot");
    // The default of -1 tells a key that was never written from a stored zero.
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), 1100);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalDiamonds", -1), 150);
}

TEST_F(AutoplayProgram, AStoreThatIsALinkLoopIsMovedAsideInOneLineAndTheRunPlays) {
    TempFolder folder("e2e");
    const fs::path store = folder.path() / "prefs.sqlite3";
    // Following the link only leads back to the link, so no file can ever be opened through this
    // path.
    fs::create_symlink(store, store);  // a link to itself
    const ProgramRun run = RunRescueDrive(
        {"--headless", "--autoplay", "--seed", "3", "--style", "clean"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // The count covers the whole of stderr, so a second message of any kind fails the test as
    // surely as a missing one.
    EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
    EXPECT_NE(run.err.find(store.string() + " is a link"), std::string::npos) << run.err;
    EXPECT_EQ(Field(run.out.substr(run.out.rfind('{')), "result"), "\"won\"");
    // symlink_status looks at the entry itself without following it. A link still in place would
    // show up as a link, so this passes only when a real file has taken over the name.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(store))) << "a fresh store of its own";
}

TEST_F(AutoplayProgram, AScreenshotKeepsTheFrameAskedForAndTheRunGoesOnToItsEnd) {
    // The picture is drawn by the GL driver in this process; kept loaded, its leftovers are
    // named by module for the leak checker.
    KeepGraphicsDriverLoaded();
    TempFolder folder("e2e");
    const fs::path picture = folder.path() / "frame.png";
    const ProgramRun run = RunRescueDrive({"--headless", "--autoplay", "--seed", "3",
                                           "--screenshot", picture.string(), "--frames", "600"},
                                          folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find("\"result\":\"won\""), std::string::npos) << run.out;
    const std::string png = ReadBytes(picture);
    // This has to be an ASSERT: the signature check below takes a substring from position 1, which
    // would throw on an empty file.
    ASSERT_GT(png.size(), 1000u);
    // A PNG file opens with one non-text byte followed by the letters PNG, hence the offset of 1.
    EXPECT_EQ(png.substr(1, 3), "PNG");

    // The same request without a frame number must stop with exit code 2 and a single line, even
    // though the folder already holds a usable profile.
    const ProgramRun refused = RunRescueDrive(
        {"--headless", "--autoplay", "--screenshot", picture.string()}, folder.path());
    EXPECT_EQ(refused.exitCode, 2);
    EXPECT_NE(refused.err.find("needs --frames"), std::string::npos) << refused.err;
    EXPECT_EQ(std::count(refused.err.begin(), refused.err.end(), '\n'), 1) << refused.err;
}

// Runs of city 0 that the driver used to lose: stuck in front of the site with time to spare,
// or held up behind traffic until the clock ran out. Each is driven to the site now, the clean
// ones without a crash.
struct HardRun {
    // Level, seed and style are text because they go onto the command line unchanged. The first
    // row becomes --level 2 --seed 4 --style fast.
    const char* level;
    const char* seed;
    const char* style;
    // Used only in the trace message, so that a failing row says which traffic situation it stands
    // for.
    const char* why;
};
constexpr HardRun kHardRuns[] = {
    {"2", "4", "fast", "a vehicle stands in our middle lane just before the site"},
    {"3", "12", "fast", "both middle lanes are taken in front of the site"},
    {"4", "3", "clean", "the outer lane stops in front of us where the jam begins"},
    {"5", "20", "clean", "boxed in at the pace of the traffic on the short time limit"},
    {"7", "15", "fast", "the two-way road is blocked just before the site"},
};

TEST_F(AutoplayProgram, RunsThatUsedToGetStuckReachTheSite) {
    for (const HardRun& hard : kHardRuns) {
        SCOPED_TRACE(std::string{"level "} + hard.level + " seed " + hard.seed + " " + hard.style +
                     ": " + hard.why);
        // A new folder for each row keeps a run from reading the stored coins or progress of the
        // row before it.
        TempFolder folder("e2e");
        const ProgramRun run =
            RunRescueDrive({"--headless", "--autoplay", "--unlock-all", "--city", "0", "--level",
                            hard.level, "--seed", hard.seed, "--style", hard.style},
                           folder.path());
        // An ASSERT inside the loop leaves the whole test, so the rows after a failing one are not
        // tried.
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const std::string line = run.out.substr(run.out.rfind('{'));
        EXPECT_EQ(Field(line, "result"), "\"won\"") << line;
        EXPECT_EQ(Field(line, "level"), hard.level);
        // The style is a C string, so it is turned into a std::string first; comparing the
        // pointers would not compare the text. Only the rows for levels 4 and 5 are clean, and the
        // fast ones may crash on the way and still pass.
        if (std::string{hard.style} == "clean") {
            EXPECT_EQ(Field(line, "crashes"), "0") << line;
        }
    }
}

TEST_F(AutoplayProgram, AFolderThatSignedInBeforeKeepsItsNickname) {
    TempFolder folder("e2e");
    {
        // The inner block closes the store at its end, before the program opens the same folder.
        // Save is called and checked inside it, so a profile that was not written stops the test
        // here.
        ReopenedStore store(folder.path());
        PlayerPrefs::SetString("LoginMode", "Guest");
        PlayerPrefs::SetString("PlayerNickName", "Kim");
        PlayerPrefs::SetInt("GuestTotalCoins", 5000);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    const ProgramRun run =
        RunRescueDrive({"--headless", "--autoplay", "--seed", "3", "--runs", "2"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Two runs, two lines, each paying into the profile the folder already held.
    const auto first = run.out.find("{\"result\"");
    // Searching from one past the first match finds the next line instead of the same one. If
    // there is no first match, npos + 1 wraps to 0 and this search also fails, so the one
    // assertion below covers both lines.
    const auto second = run.out.find("{\"result\"", first + 1);
    ASSERT_NE(second, std::string::npos) << run.out;
    // Field returns the first match in its text, so the text may run on into the second line and
    // still give the first run's coins. Each run pays 100: 5000 becomes 5100, then 5200.
    EXPECT_EQ(Field(run.out.substr(first), "coins"), "5100");
    EXPECT_EQ(Field(run.out.substr(second), "coins"), "5200");
    ReopenedStore store(folder.path());
    EXPECT_EQ(PlayerPrefs::GetString("PlayerNickName"), "Kim");
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins", -1), 5200);
}

TEST_F(AutoplayProgram, AFullWalletStaysFullInsteadOfWrapping) {
    TempFolder folder("e2e");
    // The largest value a 32-bit signed integer holds; adding one more to it would overflow.
    constexpr std::int32_t kMost = 2'147'483'647;
    {
        ReopenedStore store(folder.path());
        PlayerPrefs::SetString("LoginMode", "Guest");
        PlayerPrefs::SetInt("GuestTotalCoins", kMost);
        // Starts 30 short of the limit, so the 50 diamonds of a three-star win would pass it by
        // 20. The coins begin exactly at the limit, which covers both ways of reaching it.
        PlayerPrefs::SetInt("GuestTotalDiamonds", kMost - 30);
        ASSERT_TRUE(PlayerPrefs::Save());
    }
    const ProgramRun run = RunRescueDrive(
        {"--headless", "--autoplay", "--seed", "3", "--style", "clean"}, folder.path());
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::string line = run.out.substr(run.out.rfind('{'));
    // Three stars are a precondition: with fewer, the diamonds won might not reach the limit and
    // the checks below would prove nothing.
    ASSERT_EQ(Field(line, "stars"), "[1,1,1]") << line;  // 100 coins and 2 x 25 diamonds won
    EXPECT_EQ(Field(line, "coins"), std::to_string(kMost));
    EXPECT_EQ(Field(line, "diamonds"), std::to_string(kMost));
    ReopenedStore store(folder.path());
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalCoins"), kMost);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalDiamonds"), kMost);
}

// Stored ratings are used as stored, whatever they hold; a run on them must still end (and,
// under the sanitizers, do nothing undefined on the way).
TEST_F(AutoplayProgram, RunsOnExtremeStoredRatingsEndWithoutFault) {
    const float kInfinity = std::numeric_limits<float>::infinity();
    // Two infinities, a NaN, a finite value so large that merely doubling it overflows a float,
    // and a large negative one.
    for (const float rating :
         {kInfinity, -kInfinity, std::numeric_limits<float>::quiet_NaN(), 3.0e38f, -1.0e9f}) {
        SCOPED_TRACE("rating " + std::to_string(rating));
        TempFolder folder("e2e");
        {
            ReopenedStore store(folder.path());
            PlayerPrefs::SetString("LoginMode", "Guest");
            // Fills the current and maximum value of all four ratings for car 0 in the guest slot,
            // under keys such as GuestCurSpeed[0].
            for (const char* name : {"CurSpeed", "MaxSpeed", "CurAccln", "MaxAccln", "CurBrake",
                                     "MaxBrake", "CurSteer", "MaxSteer"})
                PlayerPrefs::SetFloat(std::string{"Guest"} + name + "[0]", rating);
            ASSERT_TRUE(PlayerPrefs::Save());
        }
        const ProgramRun run =
            RunRescueDrive({"--headless", "--autoplay", "--seed", "3"}, folder.path());
        // Only the presence of a result line is checked, not the exit code or who won, because a
        // vehicle with such ratings may well lose.
        EXPECT_NE(run.out.find("{\"result\""), std::string::npos) << run.err;
    }
}

struct OutOfRange {
    // Added after --headless --autoplay, so each case differs from an accepted command line only
    // in this choice.
    std::vector<std::string> args;
    std::string named;
};

TEST_F(AutoplayProgram, OutOfRangeChoicesAreRefusedWithTheValidRangeAndNothingWritten) {
    // The values sit just outside their ranges: 4, 10 and 16 are one past the top, and -1 is one
    // below the bottom.
    const std::vector<OutOfRange> cases{
        {{"--city", "4"}, "valid cities are 0 to 3"},
        {{"--city", "-1"}, "valid cities are 0 to 3"},
        {{"--level", "10"}, "valid levels are 0 to 9"},
        {{"--car", "16"}, "valid cars are 0 to 15"},
    };
    for (const OutOfRange& bad : cases) {
        TempFolder folder("e2e");
        std::vector<std::string> args{"--headless", "--autoplay"};
        args.insert(args.end(), bad.args.begin(), bad.args.end());
        // The data folder is a subfolder that the test does not create, so its mere existence
        // afterwards would show that the program got as far as writing.
        const ProgramRun run = RunRescueDrive(args, folder.path() / "data");
        EXPECT_EQ(run.exitCode, 2) << bad.named;
        EXPECT_NE(run.err.find(bad.named), std::string::npos) << run.err;
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        EXPECT_TRUE(run.out.empty()) << run.out;
        EXPECT_FALSE(fs::exists(folder.path() / "data")) << "nothing written for " << bad.named;
    }
}

TEST_F(DrivenSession, ADeliberateCrashShowsTheResumeOfferAndContinuingCosts25Coins) {
    ASSERT_TRUE(DriveUntil([&] { return Driving(); }, 200));
    // Taken after the run has begun, so the later comparisons see only what the crash and the
    // resume change.
    const int coins = GameShop::IS().mTotalCoins;
    // Steer at the nearest vehicle ahead instead of round it.
    GameObject* player = GameObject::Find("Player");
    ASSERT_NE(player, nullptr);
    bool paused = false;
    for (int frame = 0; frame < 3000 && !paused; ++frame) {
        const Vector3 at = player->transform()->position();
        // Aiming at the player's own x means no steering while nothing is ahead.
        float aim = at.x;
        float nearest = 1e9f;
        for (GameObject* car : GameObject::FindGameObjectsWithTag("Opp")) {
            const Vector3 p = car->transform()->position();
            // Only vehicles further along z count as ahead; among them the smallest gap wins, and
            // that vehicle's x becomes the aim.
            if (p.z > at.z && p.z - at.z < nearest) {
                nearest = p.z - at.z;
                aim = p.x;
            }
        }
        // The sideways error is scaled and then limited: 0.5 to the side gives a tilt of 0.15,
        // while 2 would give 0.6 and is held at 0.3. The driver is not stepped in this loop, so it
        // cannot steer back out of the way.
        input->SetAcceleration({std::clamp((aim - at.x) * 0.3f, -0.3f, 0.3f), 0, -1});
        engine->RunFrame(kFrame);
        paused = GameUi::GameScr == Scr::GamePauseScr;
    }
    ASSERT_TRUE(paused) << "no crash in 3000 frames of aiming at traffic";
    EXPECT_EQ(Player::CrashNumber, 1);
    ASSERT_NE(run(), nullptr);
    EXPECT_EQ(run()->ResumeContinueText->text(), "Spend 25 coins to resume");
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins) << "nothing charged before the offer is taken";
    // DriveUntil steps the driver again, and it is the driver that accepts the offer and brings
    // the play screen back.
    ASSERT_TRUE(DriveUntil([&] { return GameUi::GameScr == Scr::GamePlayScr; }, 120))
        << "the driver takes the offer";
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins - 25);
    EXPECT_FALSE(Player::isPlayerCrashed);
}

TEST_F(DrivenSession, NoAcceleratorInManualModeIsLostByTimeAndCostsAFuelBottle) {
    Click("QuickStart/Menu/Settings");
    // Half a second of frames between opening the panel and tapping inside it.
    Frames(30);
    Click("QuickStart/Menu/setScr/GO/ACCELARATION");
    // The session begins with automatic acceleration, so one tap on the button must have switched
    // it off. Without this the vehicle would drive by itself and the rest would test the wrong
    // mode.
    ASSERT_FALSE(GameShop::IS().isAuto);
    Click("QuickStart/Menu/setScr/GO/Close");
    Frames(30);
    Click("QuickStart/Menu/Drive");
    Frames(2);
    ASSERT_NE(run(), nullptr) << "the driving scene is up";
    Click("GamePlayCanvas/StartPanel/Start");
    ASSERT_TRUE(GameObject::Find("GamePlayCanvas/Controls/Pedals/Race")) << "manual pedals up";
    // Read after Start was tapped, so the bottle missing at the end was taken later than the start
    // of the run.
    const int fuel = GameShop::IS().mTotalFuel;
    // Hands off: the vehicle rolls out its start speed and the clock runs down.
    const int limitFrames = 60 * 150 + 120;
    // Frames runs the engine without stepping the driver, so no input arrives during the whole
    // wait.
    Frames(limitFrames);
    ASSERT_NE(run(), nullptr);
    ASSERT_TRUE(run()->GameOverScreenShown);
    EXPECT_EQ(run()->GameOverText->text(), "You Lost");
    EXPECT_LT(M::mDistance, 4980);
    EXPECT_EQ(GameShop::IS().mTotalFuel, fuel - 1);
    EXPECT_EQ(PlayerPrefs::GetInt("GuestTotalFuel", -1), fuel - 1) << "saved with the loss";
}

TEST_F(DrivenSession, ARestartFromThePauseMenuResetsDistanceAndScore) {
    ASSERT_TRUE(DriveUntil([&] { return Driving(); }, 200));
    // Some distance has to be covered first, or a restart that reset nothing could pass unnoticed.
    ASSERT_TRUE(DriveUntil([&] { return M::mDistance > 600; }, 3000));
    ASSERT_GT(M::mScore, 0) << "fast driving scores";
    Click("GamePlayCanvas/Controls/Pause");
    Frames(25);
    Click("GamePlayCanvas/PauseMenu/Restart");
    // Click runs two frames, so the new run may already have begun to move; hence a bound instead
    // of an exact zero.
    EXPECT_LT(M::mDistance, 1);
    EXPECT_EQ(M::mScore, 0);
    EXPECT_EQ(TextAt("GamePlayCanvas/Controls/Distance"), "0.00");
    // run() finds the canvas by name on each call, so this is the canvas of the scene as it stands
    // after the restart, not a pointer kept from before.
    ASSERT_NE(run(), nullptr);
    EXPECT_FALSE(run()->GameOverScreenShown);
    EXPECT_TRUE(DriveUntil([&] { return M::mDistance > 100; }, 600)) << "and drives on";
}

}  // namespace
}  // namespace rd::test
