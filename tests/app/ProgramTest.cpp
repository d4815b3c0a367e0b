// Program: the command line (flags, bad input) and the headless loop's frames and quit hooks.
#include "app/Program.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "FolderFiles.hpp"
#include "ProgramArguments.hpp"
#include "menus/GameUi.hpp"
#include "menus/RenderScaleSetting.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/DataFolderLock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/EnvironmentGuard.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/render/RenderScale.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd {
namespace {

using test::FilesIn;
using test::FolderFiles;
using test::ReadText;
using test::WriteText;

// The tests start the whole program inside their own process, with small scenes registered in
// place of a real game. The behaviours of those scenes write what they saw into this one record,
// and the test reads it once the run has returned its exit code. The data folder is the other
// thing that passes between runs: what one leaves in the store, the next finds there. A few tests
// fork instead, where a run must be killed or a lock held by another process. The starting values
// show that nothing ran: firstDraw is -1, which a draw from 0 upwards cannot give.
struct RunReport {
    int frames = 0;
    float lastDelta = 0;
    bool quitHookRan = false;
    int firstDraw = -1;
    int runs = 0;             // what the "Prefs" scene counted, kept in the preference store
    std::string openedScene;  // the scene the program opened on
    bool developerCommands = false;
    std::string loginMode;
    std::int64_t clockAhead = 0;  // seconds the game clock reads ahead of the system's
    RenderScaleChoice renderScale = RenderScaleChoice::Fixed(0.5f);  // as the scene found it
};
// Shared by all scenes and tests of this process. SetUp clears it before each test, and a test
// that compares several runs clears it between them where an old value could pass for a new one. A
// forked child writes to its own copy, so nothing it records gets back here.
RunReport report;

class FrameCounter : public Behaviour {
  public:
    // The draw is made once, in Start, so it depends on the seed and not on how many frames
    // follow.
    void Start() override { report.firstDraw = Random::Range(0, 1'000'000); }
    void Update() override {
        ++report.frames;
        report.lastDelta = Time::deltaTime();
    }
    // Set only through the quit hook, so it tells an orderly end from a loop that merely stopped.
    void OnApplicationQuit() override { report.quitHookRan = true; }
};

// Carries a count from run to run through the preference store, and measures the game clock on the
// way.
class RunCounter : public Behaviour {
  public:
    void Start() override {
        // A store without the key counts as 0, so the first run on an empty folder reports 1 and
        // the next one 2. The value is assigned from the store, never added to the report's own.
        report.runs = PlayerPrefs::GetInt("Runs") + 1;
        PlayerPrefs::SetInt("Runs", report.runs);
        // Dividing as signed numbers keeps a clock that runs behind negative. The division drops
        // the fraction towards zero, and the two clocks are read one after the other, so the
        // result can be a second off the offset asked for.
        report.clockAhead = static_cast<std::int64_t>(NowTicks() - Clock::SystemNow()) /
                            static_cast<std::int64_t>(Clock::kTicksPerSecond);
    }
};

// Handed to the program as its callback, so each run registers the scenes anew. The objects are
// made only when a scene is opened, by the function stored under its name.
void RegisterTestScenes() {
    SceneManager::Register("Counter",
                           [] { GameObject::Create("Counter")->AddComponent<FrameCounter>(); });
    SceneManager::Register("Prefs", [] { GameObject::Create("Runs")->AddComponent<RunCounter>(); });
    // What the settings' graphics row stores when the player picks 75%.
    SceneManager::Register("Scale", [] {
        // Read before anything is stored, so the report shows what the run started with: the very
        // first run reports the automatic choice even though it stores 75% a moment later.
        report.renderScale = RenderScale::choice();
        // Stores only into an empty setting. If a run with the flag wrote its own scale, this
        // would leave it there, and the next run without the flag would show it.
        if (!PlayerPrefs::HasKey(kRenderScaleKey)) {
            StoreRenderScaleSetting(RenderScaleChoice::Fixed(0.75f));
        }
    });
    // Stand-ins of the sign-in screen, the menu and the quick-start menu, which say only that
    // they were opened.
    for (const char* name : {"SignIn", "GameUi", "QuickStart"}) {
        // The pointer is copied into the lambda. It points at a string literal, which lives as
        // long as the program, so the scene can be opened long after this loop has ended.
        SceneManager::Register(name, [name] {
            report.openedScene = name;
            report.developerCommands = GameUi::developerCommands;
            report.loginMode = PlayerPrefs::GetString("LoginMode");
        });
    }
}

// Gives each test a data folder of its own and a clean report. The folder is not created here: a
// test that needs it before the program starts makes it itself, and one test relies on its
// absence.
class ProgramTest : public ::testing::Test {
  protected:
    std::filesystem::path dataDir;

    void SetUp() override {
        report = {};
        // The process id keeps test processes that run side by side out of each other's folders.
        dataDir = std::filesystem::path(::testing::TempDir()) /
                  ("program-test-" + std::to_string(::getpid()));
        // Process ids come round again, so a folder left by an earlier run that was cut short may
        // have this very name.
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override { std::filesystem::remove_all(dataDir); }

    // Adds the data folder at the end of the command line, so no test touches the saves of whoever
    // runs it. The list is taken by value and can be extended without changing the caller's.
    int Run(std::vector<std::string> args) {
        args.push_back("--data-dir");
        args.push_back(dataDir.string());
        return test::RunProgramWith(std::move(args), RegisterTestScenes);
    }
};

TEST_F(ProgramTest, HeadlessRunsExactlyTheFramesAskedForThenQuits) {
    ASSERT_EQ(Run({"--headless", "--frames", "30", "--scene", "Counter", "--seed", "7"}), 0);
    EXPECT_EQ(report.frames, 30);
    // Headless frames advance by a fixed step, not by the time they really took: 30 frames make
    // half a second of game time on a fast or a slow machine.
    EXPECT_FLOAT_EQ(report.lastDelta, 1.0f / 60.0f);
    EXPECT_TRUE(report.quitHookRan);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "rescue-drive.log"));
}

TEST_F(ProgramTest, TheSameSeedGivesTheSameRun) {
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Counter", "--seed", "7"}), 0);
    const int first = report.firstDraw;
    // Puts firstDraw back to -1, so the comparison below cannot be met by the value the first run
    // left.
    report = {};
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Counter", "--seed", "7"}), 0);
    EXPECT_EQ(report.firstDraw, first);
    report = {};
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Counter", "--seed", "8"}), 0);
    // Both seeds are fixed, so this is no matter of luck at each run: the two draws differ every
    // time or never.
    EXPECT_NE(report.firstDraw, first);
}

TEST_F(ProgramTest, TheGameOpensOnTheSignInScreenAndTheDeveloperCommandsNeedTheirFlag) {
    ASSERT_EQ(Run({"--headless", "--frames", "2"}), 0);
    EXPECT_EQ(report.openedScene, "SignIn");
    EXPECT_EQ(report.loginMode, "") << "the sign-in screen chooses it";
    EXPECT_FALSE(report.developerCommands);
    report = {};
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "GameUi"}), 0);
    EXPECT_EQ(report.openedScene, "GameUi");
    EXPECT_EQ(report.loginMode, "Guest") << "so the menu keeps the progress it saves";
    report = {};
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--dev"}), 0);
    EXPECT_TRUE(report.developerCommands);
    report = {};
    // The menu's run above used the login mode "Guest". An empty folder makes sure that the mode
    // read next comes from this run and not from the store.
    std::filesystem::remove_all(dataDir);
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "QuickStart"}), 0);
    EXPECT_EQ(report.openedScene, "QuickStart");
    EXPECT_EQ(report.loginMode, "") << "the quick-start menu saves nothing";
}

// One wrong command line for the parameterised test below. The label becomes the end of the test's
// name, so it must be unique and hold only letters, digits and underscores.
struct BadCommandLine {
    std::string label;
    std::vector<std::string> args;
    std::string named;  // what the one-line error must name
    // GoogleTest finds this by argument-dependent lookup and prints the label where it would
    // otherwise dump the bytes of the struct.
    friend void PrintTo(const BadCommandLine& c, std::ostream* os) { *os << c.label; }
};

// Joins the fixture, for Run and the data folder, with the parameter, for GetParam. Only one of
// the two bases may derive from testing::Test, which is why the second is WithParamInterface and
// not TestWithParam.
class ProgramBadInput : public ProgramTest, public ::testing::WithParamInterface<BadCommandLine> {};

TEST_P(ProgramBadInput, FailsWithOneLineNamingItAndExitCodeTwo) {
    ::testing::internal::CaptureStderr();
    // Run adds its own --data-dir after these arguments. The case with an empty --data-dir
    // therefore gives the flag twice, and the empty one must still be reported.
    const int code = Run(GetParam().args);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_NE(err.find(GetParam().named), std::string::npos) << err;
    // One line break means one line that is properly ended: usage text after the error, or a
    // second report of it, would raise the count.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(report.frames, 0);
}

// The two large clock offsets are about 29,000 years in seconds, so from today's date one lands
// far past year 9999 and the other far before year 1. They are valid numbers and must fail by the
// date they lead to, whereas "soon" fails as text.
INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramBadInput,
    ::testing::Values(
        BadCommandLine{
            "UnknownScene", {"--headless", "--scene", "Nowhere", "--frames", "1"}, "Nowhere"},
        BadCommandLine{"UnknownFlag", {"--bogus"}, "--bogus"},
        BadCommandLine{"FramesNotANumber", {"--frames", "many"}, "many"},
        BadCommandLine{"ZeroFrames", {"--frames", "0"}, "--frames: must be at least 1"},
        BadCommandLine{"NegativeFrames", {"--frames", "-3"}, "must be at least 1"},
        BadCommandLine{
            "ZeroRuns", {"--headless", "--autoplay", "--runs", "0"}, "--runs: must be at least 1"},
        BadCommandLine{"EmptySeed", {"--seed", ""}, "--seed: must not be empty"},
        BadCommandLine{
            "EmptyCity", {"--headless", "--autoplay", "--city", ""}, "--city: must not be empty"},
        BadCommandLine{"EmptyClockOffset", {"--clock-offset", ""}, "--clock-offset"},
        BadCommandLine{"EmptyDataDir", {"--data-dir", ""}, "--data-dir: must not"},
        BadCommandLine{"EmptyTrace", {"--trace", ""}, "--trace: must not be empty"},
        BadCommandLine{"ClockOffsetPastTheCalendar",
                       {"--clock-offset", "922337203685"},
                       "out of the years 1 to 9999"},
        BadCommandLine{"ClockOffsetBeforeYearOne",
                       {"--clock-offset", "-922337203685"},
                       "out of the years 1 to 9999"},
        BadCommandLine{"NegativeSeed", {"--seed", "-4"}, "-4"},
        BadCommandLine{"UnknownLogLevel", {"--log-level", "loud"}, "loud"},
        BadCommandLine{"ClockOffsetNotANumber", {"--clock-offset", "soon"}, "soon"},
        BadCommandLine{"MissingAssetsDir",
                       {"--assets-dir", "/nonexistent/rescue-assets"},
                       "/nonexistent/rescue-assets"}),
    [](const auto& info) { return info.param.label; });

TEST_F(ProgramTest, PreferencesPersistAcrossRunsInTheDataFolder) {
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_EQ(report.runs, 1);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "prefs.sqlite3"));
    // The same folder and no clearing of the report: 2 can come only from the 1 that the first run
    // stored.
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_EQ(report.runs, 2);
}

TEST_F(ProgramTest, OutputFilesAreNeverTheGamesOwnFiles) {
    // Creates the store, so that there is something to lose and its size can be taken before each
    // attempt.
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    const auto store = dataDir / "prefs.sqlite3";
    // Beside the data folder, named after it, so two runs of the tests never share the link.
    const std::filesystem::path link = dataDir.string() + "-link-to-the-store";
    // A link has a harmless name but leads to the store, so comparing names is not enough to
    // refuse it: the path has to be followed.
    std::filesystem::create_symlink(store, link);
    // The game's other files, as a session of play leaves them.
    for (const char* name :
         {"cloud.sqlite3", "cloud.sqlite3-wal", "reminders.json", "reminders.json.new",
          "reminder-ids", "services.json", "endless-best.ghost"}) {
        // The content is arbitrary. It only has to be known, so that a file that was emptied or
        // overwritten shows in the comparison.
        WriteText(dataDir / name, "kept");
    }
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // The clip written next goes below this folder. Stopping here keeps a missing variable from
    // becoming a null pointer in the path.
    ASSERT_NE(cache, nullptr) << "the tests keep their own cache folder";
    const auto clip = std::filesystem::path(cache) / "rescue-drive" / "siren.0abc.r1s1.clip";
    std::filesystem::create_directories(clip.parent_path());
    WriteText(clip, "kept");
    // Three flags against thirteen targets make 39 runs, each of which has to be refused.
    for (const char* flag : {"--trace", "--record", "--screenshot"}) {
        for (const std::filesystem::path& target :
             {store, dataDir / "prefs.sqlite3-wal", dataDir / "rescue-drive.log",
              dataDir / "rescue-drive.lock", link, dataDir / "cloud.sqlite3",
              dataDir / "cloud.sqlite3-wal", dataDir / "reminders.json",
              dataDir / "reminders.json.new", dataDir / "reminder-ids", dataDir / "services.json",
              dataDir / "endless-best.ghost", clip}) {
            SCOPED_TRACE(std::string{flag} + " " + target.string());
            const auto storeBefore = std::filesystem::file_size(store);
            // Taken anew for each attempt, so a change is blamed on the flag and target that made
            // it and not on all that follow.
            const FolderFiles before = FilesIn(dataDir);
            ::testing::internal::CaptureStderr();
            const int code =
                Run({"--headless", "--frames", "2", "--scene", "Prefs", flag, target.string()});
            const std::string err = ::testing::internal::GetCapturedStderr();
            // Code 2 is the one for a wrong command line: the run is refused for what was asked,
            // not for a write that failed.
            EXPECT_EQ(code, 2);
            EXPECT_NE(err.find("is the game's own file"), std::string::npos) << err;
            EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
            EXPECT_EQ(std::filesystem::file_size(store), storeBefore);
            // Compares names as well as bytes, so a file that newly appears counts as a change
            // too. FilesIn leaves out the log and the lock, so this says nothing about those two
            // targets.
            EXPECT_EQ(FilesIn(dataDir), before);
            EXPECT_EQ(ReadText(clip), "kept");
        }
    }
    // The link lies beside the data folder, where TearDown does not reach.
    std::filesystem::remove(link);
    report = {};
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    // The opening run counted 1 and this one makes it 2. Any of the 39 refused runs that had
    // opened the scene and saved would have pushed the count higher.
    EXPECT_EQ(report.runs, 2) << "the saves are whole";
}

TEST_F(ProgramTest, AFailedWriteOfAnOutputFileNamesItAndFailsTheRun) {
    ::testing::internal::CaptureStderr();
    // On Linux /dev/full opens like any file but fails every write with "no space left". The trace
    // is thus accepted at the start and goes wrong only when written, which is why the code is 1
    // and not the 2 of a bad command line.
    const int code =
        Run({"--headless", "--frames", "120", "--scene", "Counter", "--trace", "/dev/full"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("/dev/full"), std::string::npos) << err;
}

TEST_F(ProgramTest, ARunWhoseProgressNeverReachedTheStoreEndsWithCodeOne) {
    // A write past the file size limit raises this signal, which by default ends the process.
    // Ignored, it lets the write return an error that the program can handle.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit roomy{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &roomy), 0);
    // Only the soft limit is lowered. The hard one stays, since a process without privileges could
    // not raise it again afterwards.
    rlimit full = roomy;
    full.rlim_cur = 2048;  // less than a page of the store: its writes fail as on a full disk
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
    ::testing::internal::CaptureStderr();
    const int code = Run({"--headless", "--frames", "3", "--scene", "Prefs"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Put back before the checks, because the limit holds for the whole process and a failed check
    // would otherwise be reported under it.
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &roomy), 0);
    // The scene did run and count. The failed save does not stop the game; it shows in the message
    // and the exit code.
    EXPECT_EQ(report.runs, 1);
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("could not be saved to " + (dataDir / "prefs.sqlite3").string()),
              std::string::npos)
        << err;
}

TEST_F(ProgramTest, ASecondCopyOnTheSameDataFolderSaysSoAndWritesNothing) {
    std::filesystem::create_directories(dataDir);
    // The holder and the run share one process here, so the lock has to conflict even with its own
    // process. A lock that belongs to the process as a whole, such as a POSIX record lock, would
    // be granted a second time and this test would fail.
    const DataFolderLock first(dataDir);  // as the copy already running holds it
    ASSERT_EQ(first.outcome(), DataFolderLock::Outcome::Locked);
    // The automatic driver reads the saves before it starts: the copy says only that it is second.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"--headless", "--frames", "2", "--scene", "Prefs"},
          std::vector<std::string>{"--headless", "--autoplay"}}) {
        ::testing::internal::CaptureStderr();
        const int code = Run(args);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 1);
        EXPECT_NE(err.find("already running with the data folder " + dataDir.string()),
                  std::string::npos)
            << err;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    }
    // Neither command line got as far as opening the scene, although the first one asked for it.
    EXPECT_EQ(report.runs, 0);
    EXPECT_FALSE(std::filesystem::exists(dataDir / "prefs.sqlite3"));
    // The log is missing too, so the refusal comes before the log is opened: a second copy must
    // not write into the log of the first.
    EXPECT_FALSE(std::filesystem::exists(dataDir / "rescue-drive.log"));
}

// Without --data-dir: the folders come from the XDG variables, here all under dataDir.
class ProgramInXdgFolders : public ProgramTest {
  protected:
    test::EnvironmentGuard environment;

    void SetUp() override {
        // Must come first, since it sets dataDir. Before that the path is empty, and the folders
        // below would be relative to wherever the tests were started.
        ProgramTest::SetUp();
        environment.Set("HOME", (dataDir / "home").string());
        for (const char* name : kVariables) {
            environment.Set(name, (dataDir / name).string());
        }
    }
    // Leaves out --data-dir, which Run would add and which would hide the choice of folders under
    // test.
    int RunWithoutDataDir(std::vector<std::string> args) {
        return test::RunProgramWith(std::move(args), RegisterTestScenes);
    }
    // Each name serves twice: as the variable and as the folder under dataDir it points to. The
    // paths in the tests below, such as XDG_STATE_HOME/rescue-drive, follow from that.
    static constexpr const char* kVariables[] = {"XDG_DATA_HOME", "XDG_CONFIG_HOME",
                                                 "XDG_CACHE_HOME", "XDG_STATE_HOME"};
};

TEST_F(ProgramInXdgFolders, TheLogGoesToTheStateFolderAndTheSavesToTheDataFolder) {
    ASSERT_EQ(RunWithoutDataDir({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "XDG_STATE_HOME/rescue-drive/rescue-drive.log"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "XDG_DATA_HOME/rescue-drive/rescue-drive.log"));
    EXPECT_TRUE(std::filesystem::exists(dataDir / "XDG_DATA_HOME/rescue-drive/prefs.sqlite3"));
    EXPECT_FALSE(std::filesystem::exists(dataDir / "home")) << "every folder had its variable";
}

TEST_F(ProgramInXdgFolders, TheLogInTheStateFolderIsRefusedAsAnOutput) {
    const std::filesystem::path log = dataDir / "XDG_STATE_HOME/rescue-drive/rescue-drive.log";
    // Makes the log, so that the second run is pointed at a file that exists and has a size to
    // compare.
    ASSERT_EQ(RunWithoutDataDir({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    ASSERT_TRUE(std::filesystem::exists(log));
    const auto logged = std::filesystem::file_size(log);
    ::testing::internal::CaptureStderr();
    const int code = RunWithoutDataDir(
        {"--headless", "--frames", "2", "--scene", "Counter", "--trace", log.string()});
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    // The size is unchanged only if the refused run neither emptied the log for the trace nor
    // added lines of its own.
    EXPECT_EQ(std::filesystem::file_size(log), logged) << "the log was left as it was";
}

TEST_F(ProgramInXdgFolders, ARelativeVariableIsIgnoredForTheFolderUnderHome) {
    const std::filesystem::path startedIn = std::filesystem::current_path();
    std::filesystem::create_directories(dataDir / "elsewhere");
    // An empty folder to start in: if "saves" were taken as a relative path, it would appear here
    // as elsewhere/saves and the last check would find it.
    std::filesystem::current_path(dataDir / "elsewhere");
    environment.Set("XDG_DATA_HOME", "saves");
    environment.Set("XDG_STATE_HOME", "state");
    const int code = RunWithoutDataDir({"--headless", "--frames", "2", "--scene", "Prefs"});
    // The working folder belongs to the whole process, and this one is deleted by TearDown. It is
    // put back before the first check that could leave the test early.
    std::filesystem::current_path(startedIn);
    ASSERT_EQ(code, 0);
    // These are the defaults of the XDG rules, .local/share for data and .local/state for state,
    // which apply when a variable is unset or not absolute.
    EXPECT_TRUE(std::filesystem::exists(dataDir / "home/.local/share/rescue-drive/prefs.sqlite3"));
    EXPECT_TRUE(
        std::filesystem::exists(dataDir / "home/.local/state/rescue-drive/rescue-drive.log"));
    EXPECT_TRUE(std::filesystem::is_empty(dataDir / "elsewhere")) << "nothing beside the start";
}

TEST_F(ProgramInXdgFolders, WithoutHomeOrXdgFoldersItSaysSoInOneLineAndExitsWithOne) {
    environment.Set("HOME", std::nullopt);
    for (const char* name : kVariables) {
        environment.Set(name, std::nullopt);
    }
    ::testing::internal::CaptureStderr();
    const int code = RunWithoutDataDir({"--headless", "--frames", "2", "--scene", "Prefs"});
    const std::string err = ::testing::internal::GetCapturedStderr();
    // Code 1 and not 2: the command line is in order, and it is the surroundings that lack
    // something.
    EXPECT_EQ(code, 1);
    EXPECT_NE(err.find("no home folder"), std::string::npos) << err;
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(report.runs, 0);
    // --data-dir names a place for everything but the cache, which can do without one.
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_TRUE(std::filesystem::exists(dataDir / "rescue-drive.log"));
}

TEST_F(ProgramTest, AKilledCopyLeavesTheDataFolderFreeForTheNext) {
    std::filesystem::create_directories(dataDir);
    int ready[2];
    // The child reports over this pipe that it holds the lock. Without that the kill could arrive
    // before the lock was taken, and the test would pass without having tried anything.
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    ASSERT_GE(holder, 0);
    // The child takes the lock and waits to be killed. SIGKILL runs no destructor, so held never
    // gets to release anything: the system has to free the lock when the process ends. The _exit
    // keeps the child from ever running on into the test framework.
    if (holder == 0) {
        const DataFolderLock held(dataDir);
        const char locked = held.outcome() == DataFolderLock::Outcome::Locked ? 1 : 0;
        [[maybe_unused]] const auto sent = ::write(ready[1], &locked, 1);
        ::pause();
        ::_exit(0);
    }
    ::close(ready[1]);
    char locked = 0;
    // The parent has closed its own writing end, so a child that dies early makes this read return
    // 0 at once instead of waiting for ever.
    ASSERT_EQ(::read(ready[0], &locked, 1), 1);
    ::close(ready[0]);
    ASSERT_EQ(locked, 1);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);

    // The wait above returns only when the holder has ended, so its lock is gone by now and a
    // refusal here would be a real one.
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_EQ(report.runs, 1);
    // The lock ends with the run in this process, too: a second run in a row is no second copy.
    ASSERT_EQ(Run({"--headless", "--frames", "2", "--scene", "Prefs"}), 0);
    EXPECT_EQ(report.runs, 2);
}

// A frame that never ends, as a start stuck on something outside would be; it says on the pipe
// that it has begun.
int stuckFrameBegun = -1;
// Stands in for a frame that hangs. Since Update never returns, the loop gets no chance to notice
// a request to quit between two frames.
class StuckFrame : public Behaviour {
  public:
    void Update() override {
        const char sent = 1;
        [[maybe_unused]] const auto wrote = ::write(stuckFrameBegun, &sent, 1);
        // A signal may cut one sleep short, but the loop starts the next, so the frame does not
        // end by accident when the signal arrives.
        for (;;)
            ::usleep(100'000);
    }
};

TEST_F(ProgramTest, ASignalEndsTheProgramEvenWhenAFrameNeverEnds) {
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        // Set after the fork and so only in the child, whose StuckFrame is the one that writes to
        // it.
        stuckFrameBegun = ready[1];
        // Without --frames the run has no end of its own, so only the signal can finish it. Run is
        // not used because this child registers another scene.
        const int code = test::RunProgramWith(
            {"--headless", "--scene", "Stuck", "--data-dir", dataDir.string()}, [] {
                SceneManager::Register(
                    "Stuck", [] { GameObject::Create("Stuck")->AddComponent<StuckFrame>(); });
            });
        ::_exit(code);
    }
    ::close(ready[1]);
    char sent = 0;
    // Waiting for the byte makes sure the signal hits the endless frame and not the start-up
    // before it.
    ASSERT_EQ(::read(ready[0], &sent, 1), 1) << "the frame started";
    ::close(ready[0]);
    ::kill(child, SIGTERM);
    int status = 0;
    pid_t ended = 0;
    // Generous against a loaded machine: without the deadline the child never ends at all.
    for (int wait = 0; wait < 200 && ended == 0; ++wait) {
        ended = ::waitpid(child, &status, WNOHANG);
        if (ended == 0) ::usleep(50'000);
    }
    // Cleans up a child that outlived the deadline, so it does not stay behind. The variable ended
    // remains 0, and the next check still fails.
    if (ended == 0) {
        ::kill(child, SIGKILL);
        ::waitpid(child, nullptr, 0);
    }
    ASSERT_EQ(ended, child) << "still running after SIGTERM";
    // True only if the process exited by itself. If the signal's default action had killed it,
    // there would be no exit code to read.
    ASSERT_TRUE(WIFEXITED(status));
    // The shell's convention for an end by signal: SIGTERM is 15, so the code is 143.
    EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM);
}

TEST_F(ProgramTest, ClockOffsetMovesTheGameClockBothWays) {
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--scene", "Prefs", "--clock-offset", "86400"}),
              0);
    // If the game clock is read first, the difference is a hair under 86,400 seconds and is cut to
    // 86,399; read second, it gives 86,400.
    EXPECT_GE(report.clockAhead, 86'399);
    EXPECT_LE(report.clockAhead, 86'400);
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--scene", "Prefs", "--clock-offset", "-3600"}),
              0);
    // Had the offset been added to that of the run before, the clock would be about 82,800 seconds
    // ahead instead of 3,600 behind.
    EXPECT_GE(report.clockAhead, -3'601);
    EXPECT_LE(report.clockAhead, -3'599);
    ASSERT_EQ(Run({"--headless", "--frames", "1", "--scene", "Prefs"}), 0);
    // Without the flag the clocks agree again: an offset ends with its run, though the data folder
    // is the same.
    EXPECT_LE(std::abs(report.clockAhead), 1);
}

// The settings' choice holds from one start to the next; the command line's holds for its run
// only and is not stored.
TEST_F(ProgramTest, TheRenderScaleComesFromTheFlagElseFromTheSettings) {
    const std::vector<std::string> run{"--headless", "--frames", "1", "--scene", "Scale"};
    // Puts the common arguments in front of the extra ones. The parameter is a copy, so run itself
    // stays as it is for the plain starts.
    const auto with = [&run](std::vector<std::string> more) {
        more.insert(more.begin(), run.begin(), run.end());
        return more;
    };
    ASSERT_EQ(Run(run), 0);
    // This run also stores 75% after reporting, which is what the next one finds.
    EXPECT_EQ(report.renderScale, RenderScaleChoice::Auto()) << "nothing stored: automatic";
    ASSERT_EQ(Run(run), 0);
    EXPECT_EQ(report.renderScale, RenderScaleChoice::Fixed(0.75f)) << "kept across a restart";
    ASSERT_EQ(Run(with({"--render-scale", "0.5"})), 0);
    EXPECT_EQ(report.renderScale, RenderScaleChoice::Fixed(0.5f));
    ASSERT_EQ(Run(with({"--render-scale", "auto"})), 0);
    // "auto" has to override the stored 75% as well: giving it is not the same as giving no flag.
    EXPECT_EQ(report.renderScale, RenderScaleChoice::Auto());
    ASSERT_EQ(Run(run), 0);
    EXPECT_EQ(report.renderScale, RenderScaleChoice::Fixed(0.75f)) << "the flag was not stored";
}

// The environment as a machine with no display has it (each test runs in a process of its own).
void ForgetTheDisplay() {
    ::unsetenv("DISPLAY");
    ::unsetenv("WAYLAND_DISPLAY");
}

TEST_F(ProgramTest, WithoutADisplayOnlyAnAskedForHeadlessRunStarts) {
    ForgetTheDisplay();
    ::testing::internal::CaptureStderr();
    // Neither --headless nor --frames is given, so the program wants a window and must not slip
    // into a headless run unasked.
    EXPECT_EQ(Run({"--scene", "Counter"}), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("rescue-drive: no display found"), std::string::npos) << err;
    EXPECT_NE(err.find("--headless"), std::string::npos) << "says how to run without one";
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(report.frames, 0);
    // SetUp deleted the folder without making it anew, so its absence shows that this run created
    // nothing.
    EXPECT_FALSE(std::filesystem::exists(dataDir)) << "refused before the data folder is made";

    // --frames asks for a bounded run, which goes on headless.
    EXPECT_EQ(Run({"--frames", "3", "--scene", "Counter"}), 0);
    EXPECT_EQ(report.frames, 3);
}

// With a display named that cannot be reached, the failure's box cannot show either: the line
// and the exit code are what is left, and nothing waits for a box to be closed.
TEST_F(ProgramTest, AStartUpFailureInAWindowKeepsItsLineAndCode) {
    ::setenv("DISPLAY", ":9753", 1);
    ::unsetenv("WAYLAND_DISPLAY");
    std::filesystem::create_directories(dataDir);
    // Holding the lock provides the start-up failure: the run is refused as a second copy, this
    // time without --headless.
    const DataFolderLock first(dataDir);
    ASSERT_EQ(first.outcome(), DataFolderLock::Outcome::Locked);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--scene", "Prefs"}), 1);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("already running with the data folder"), std::string::npos) << err;
    EXPECT_EQ(report.runs, 0);
}

// --help fits a terminal of 80 columns, names its groups in order, every scene and log level
// in words, and the exit codes.
TEST_F(ProgramTest, HelpIsGroupedWithinEightyColumnsAndListsTheExitCodes) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--help"}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);)
        EXPECT_LE(line.size(), 80u) << line;
    // The order counts: the positions found are stored in the same order, and the flags further
    // down refer to their group by index.
    const std::vector<std::string> headings{"Playing:", "The automatic driver:",
                                            "Recordings and traces:", "Developers:", "Exit codes:"};
    std::vector<std::size_t> places;
    for (const std::string& heading : headings) {
        // The line breaks on both sides demand that the heading fills a line by itself, so the
        // same words inside a sentence are not taken for it.
        places.push_back(out.find("\n" + heading + "\n"));
        ASSERT_NE(places.back(), std::string::npos) << heading << ":\n" << out;
        if (places.size() > 1) {
            EXPECT_GT(places.back(), places[places.size() - 2]) << heading;
        }
    }
    // Each flag under its group: the last heading before it.
    for (const auto& [flag, group] :
         {std::pair{"--window WxH", 0}, std::pair{"--car N", 1}, std::pair{"--replay FILE", 2},
          std::pair{"--log-level LEVEL", 3}}) {
        // The line break and the two spaces pick out the line that describes the flag, not a
        // mention of it in another flag's text.
        const std::size_t shown = out.find(std::string{"\n  "} + flag);
        ASSERT_NE(shown, std::string::npos) << flag;
        EXPECT_GT(shown, places[group]) << flag;
        // The headings number five and the groups run from 0 to 3, so there is always a next one:
        // --log-level, in group 3, must come before "Exit codes:".
        EXPECT_LT(shown, places[group + 1]) << flag;
    }
    // The codes are searched with their indent and the spaces after them, since a bare 0, 1 or 2
    // would turn up in other text.
    for (const char* word : {"SignIn", "GameUi", "QuickStart", "GamePlay", "debug", "info",
                             "warning", "error", "\n  0  ", "\n  1  ", "\n  2  "}) {
        EXPECT_NE(out.find(word), std::string::npos) << word;
    }
    EXPECT_EQ(out.find("Excludes"), std::string::npos) << "no CLI11 jargon";
    EXPECT_EQ(out.find("ENUM"), std::string::npos);
}

TEST_F(ProgramTest, AnUnknownFlagPointsToTheHelp) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(Run({"--bogus"}), 2);
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("--bogus"), std::string::npos) << err;
    EXPECT_NE(err.find("see --help"), std::string::npos) << err;
}

TEST_F(ProgramTest, VersionPrintsTheNameAndVersion) {
    ::testing::internal::CaptureStdout();
    EXPECT_EQ(Run({"--version"}), 0);
    const std::string out = ::testing::internal::GetCapturedStdout();
    // The version is taken from the program itself, so this check holds when the number changes.
    EXPECT_NE(out.find(std::string{"rescue-drive "} + std::string{Application::version()}),
              std::string::npos)
        << out;
}

}  // namespace
}  // namespace rd
