// End to end: the automatic driver's endless runs from GAME MODE, their result lines and bests,
// and an endless run recorded and replayed to the same trace.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AutoplaySupport.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {
namespace {

// Plays endless runs through the whole program in this process and judges them by what they leave
// behind: result lines on stdout, the bests in the store and trace files. Each test gives the
// program a data folder below its own temporary one, and reads the store only after the program
// has closed it. The fixture resets the game once per test, so a test that starts the program
// twice and needs equal beginnings has to reset it again in between.
class EndlessAutoplay : public ::testing::Test, FreshGame {};

// Keeps the lines that begin with a brace, in printed order. Only text ended by a newline counts:
// "note\n{a}\n{b" yields just "{a}".
std::vector<std::string> ResultLines(const std::string& out) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = out.find('\n', from)) != std::string::npos; from = at + 1) {
        if (out[from] == '{') lines.push_back(out.substr(from, at - from));
    }
    return lines;
}

TEST_F(EndlessAutoplay, TwoRunsPrintTheirLinesAndTheLongerOneIsTheStoredBest) {
    TempFolder folder("endless");
    const fs::path data = folder.path() / "data";
    const ProgramRun run = RunRescueDrive(
        {"--headless", "--autoplay", "--endless", "--runs", "2", "--seed", "5"}, data);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const std::vector<std::string> lines = ResultLines(run.out);
    // Both lines are indexed below, so a missing one must end the test here.
    ASSERT_EQ(lines.size(), 2u) << run.out;
    float longest = 0;
    for (const std::string& line : lines) {
        EXPECT_EQ(Field(line, "mode"), "\"endless\"") << line;
        EXPECT_GT(std::stof(Field(line, "distance")), 1000) << line;
        EXPECT_GE(std::stoi(Field(line, "crashes")), 1) << line;
        EXPECT_GE(std::stoi(Field(line, "longest_chain")), 1) << line;
        EXPECT_EQ(Field(line, "fuel"), "2") << "no fuel spent";
        longest = std::max(longest, std::stof(Field(line, "distance")));
    }
    EXPECT_EQ(Field(lines[0], "new_best"), "true");
    // Distance and score each have their own best, and beating either makes the second run a new
    // best. The comparison is strict, so a tie in both expects false.
    const bool secondLonger =
        std::stof(Field(lines[1], "distance")) > std::stof(Field(lines[0], "distance"));
    const bool secondHigher =
        std::stoi(Field(lines[1], "score")) > std::stoi(Field(lines[0], "score"));
    EXPECT_EQ(Field(lines[1], "new_best"), secondLonger || secondHigher ? "true" : "false");
    ReopenedStore store(data);
    ASSERT_TRUE(store.opened());
    // The expected value was read back from printed text, so a small tolerance allows for
    // rounding.
    EXPECT_NEAR(PlayerPrefs::GetFloat("GuestEndlessBestDistance"), longest, 0.06f);
    // A guest's run must leave the Facebook slot without a best.
    EXPECT_FALSE(PlayerPrefs::HasKey("FbEndlessBestDistance"));
}

TEST_F(EndlessAutoplay, EndlessIsRefusedWithoutTheDriverOrAWayToTheMenu) {
    TempFolder folder("endless");
    const ProgramRun alone = RunRescueDrive({"--headless", "--endless"}, folder.path() / "data");
    EXPECT_EQ(alone.exitCode, 2);
    EXPECT_NE(alone.err.find("--endless works only with --autoplay"), std::string::npos)
        << alone.err;
    // Both scenes start past the menu where GAME MODE is chosen, so the driver would have no way
    // into an endless run.
    for (const char* scene : {"QuickStart", "GamePlay"}) {
        const ProgramRun run = RunRescueDrive(
            {"--headless", "--autoplay", "--endless", "--scene", scene}, folder.path() / "data");
        EXPECT_EQ(run.exitCode, 2) << scene;
        EXPECT_NE(run.err.find("--endless starts from the menu's GAME MODE"), std::string::npos)
            << run.err;
    }
    EXPECT_FALSE(fs::exists(folder.path() / "data" / "prefs.sqlite3")) << "nothing written";
}

TEST_F(EndlessAutoplay, AnEndlessRunReplaysToTheSameResultAndTrace) {
    TempFolder folder("endless");
    const fs::path record = folder.path() / "run.jsonl";
    const ProgramRun recorded =
        RunRescueDrive({"--headless", "--autoplay", "--endless", "--seed", "9", "--record",
                        record.string(), "--trace", (folder.path() / "recorded.trace").string()},
                       folder.path() / "data");
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The first run leaves its state in this process's memory. Without a reset the replay would
    // start from a different game than the recording did.
    ResetGame();
    // Neither mode nor seed is passed, so both must come from the recording. The separate data
    // folder keeps the first run's stored bests out of the replay.
    const ProgramRun replayed =
        RunRescueDrive({"--headless", "--replay", record.string(), "--trace",
                        (folder.path() / "replayed.trace").string()},
                       folder.path() / "replay-data");
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out);
    EXPECT_NE(recorded.out.find("\"mode\":\"endless\""), std::string::npos) << recorded.out;
    const std::string trace = ReadBytes(folder.path() / "recorded.trace");
    // Rules out two empty or nearly empty traces passing as equal.
    EXPECT_GT(trace.size(), 1000u);
    EXPECT_EQ(ReadBytes(folder.path() / "replayed.trace"), trace);
}

}  // namespace
}  // namespace rd::test
