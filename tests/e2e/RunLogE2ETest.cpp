// The log of whole headless runs: lines the game writes every frame stay out of the log file
// unless debug lines are asked for, so a run's log stays small and keeps its warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "FreshGame.hpp"
#include "ProgramArguments.hpp"
#include "StoreTestSupport.hpp"
#include "platform/core/Debug.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

// Two runs of a hard level in the fast style: about 10,700 frames, a crash and a resume.
const std::vector<std::string> kRuns = {
    "--headless", "--autoplay", "--unlock-all", "--city", "0",      "--level", "9", "--car", "5",
    "--seed",     "3",          "--style",      "fast",   "--runs", "2"};

struct LoggedRun {
    ProgramRun program;
    std::string log;  // the data folder's log file
    int frames = 0;   // the frames of every run, as their result lines count them
};

LoggedRun RunWithLog(const std::vector<std::string>& extra, const fs::path& dataDir) {
    std::vector<std::string> args = kRuns;
    args.insert(args.end(), extra.begin(), extra.end());
    args.insert(args.end(), {"--data-dir", dataDir.string()});
    LoggedRun run;
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    run.program.exitCode = RunProgramWith(std::move(args), RegisterGameScenes);
    run.program.err = ::testing::internal::GetCapturedStderr();
    run.program.out = ::testing::internal::GetCapturedStdout();
    run.log = ReadBytes(dataDir / Debug::kLogFileName);
    const std::string key = "\"frames\":";
    for (auto at = run.program.out.find(key); at != std::string::npos;
         at = run.program.out.find(key, at + 1))
        run.frames += std::stoi(run.program.out.substr(at + key.size()));
    return run;
}

std::map<std::string, int> LineCounts(const std::string& text) {
    std::map<std::string, int> counts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        ++counts[text.substr(from, at - from)];
    return counts;
}

// Each program run in this process starts from the game a new process finds. Asking for debug
// lines widens the file's level for the rest of the process: it is put back afterwards.
class RunLog : public ::testing::Test, FreshGame {
  protected:
    ~RunLog() override { Debug::SetFileLevel(fileLevel_); }

  private:
    LogLevel fileLevel_ = Debug::FileLevel();
};

TEST_F(RunLog, TwoWholeRunsLogAFewLinesAndNoneOfThemEveryFrame) {
    TempFolder folder("e2e");
    const LoggedRun run = RunWithLog({}, folder.path());
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    ASSERT_GT(run.frames, 10'000) << run.program.out;
    EXPECT_NE(run.program.out.find("\"crashes\":1"), std::string::npos)
        << "a crash, whose lines are logged too: " << run.program.out;
    EXPECT_LT(run.log.size(), 10'000u) << run.log.substr(0, 2000);
    for (const auto& [line, count] : LineCounts(run.log))
        EXPECT_LE(count, 10) << "written " << count << " times: " << line;
}

TEST_F(RunLog, DebugLinesAskedForGoToTheFileFrameByFrame) {
    TempFolder folder("e2e");
    const LoggedRun run = RunWithLog({"--log-level", "debug"}, folder.path());
    ASSERT_EQ(run.program.exitCode, 0) << run.program.err;
    int written = 0;
    for (const auto& [line, count] : LineCounts(run.log)) {
        if (line.rfind("[debug] ", 0) == 0) written += count;
    }
    EXPECT_GT(written, run.frames / 2) << "a line for most frames of driving";
    EXPECT_NE(run.log.find("[info] "), std::string::npos) << "the info lines are there too";
}

}  // namespace
}  // namespace rd::test
