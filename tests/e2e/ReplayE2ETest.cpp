// Replays end to end: runs recorded by the program or by a scripted session, played back by a
// fresh program, must give the same result lines and the same trace, frame for frame.
#include <gtest/gtest.h>

#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "FreshGame.hpp"
#include "ProgramArguments.hpp"
#include "SteerIntoTraffic.hpp"
#include "StoreTestSupport.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "app/replay/RunObserver.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "menus/GameUi.hpp"
#include "platform/Platform.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Transform.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "scenes/SceneCatalog.hpp"

namespace rd::test {
namespace {

// Most tests here start the built program through a shell, with a run recorded to a file, then
// start it again on that recording and compare exit code, standard output and trace. The exit
// codes expected are 0 for a replay that matches, 1 for one that ran but came out differently and
// 2 for one refused before it started. The scripted fixture instead builds an engine in the test
// process, plays a run by hand and replays only the recording in a child process. Recordings,
// traces and data folders go under the fixture's temporary folder, and the recording must be
// complete before a replay reads it.
constexpr double kFrame = 1.0 / 60.0;

// The program itself in a process of its own, as a player or a bug report would run it.
// `environment` is a list of NAME=VALUE settings for the program's process, or empty.
ProgramRun RunProgramProcess(const std::string& args, const fs::path& folder,
                             const std::string& environment = "") {
    // Both output files are overwritten by the next call with the same folder, so they are read
    // into the result before returning. A test can therefore keep an earlier run's output and
    // compare it with a later one.
    const fs::path out = folder / "stdout.txt";
    const fs::path err = folder / "stderr.txt";
    // The shell takes NAME=VALUE words before the program as settings for that one process, so the
    // test's own environment is unchanged. Paths and arguments go in unquoted, so they must hold
    // no spaces or shell characters.
    const std::string command = environment + " " + RD_PROGRAM_PATH + " " + args + " >" +
                                out.string() + " 2>" + err.string();
    const int status = std::system(command.c_str());
    ProgramRun child;
    // system() gives a wait status, not an exit code: on Linux an exit with 2 arrives as 512.
    // Anything but a normal exit becomes -1, which matches none of the codes the tests expect.
    child.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    child.out = ReadBytes(out);
    child.err = ReadBytes(err);
    return child;
}

// Only text ended by a newline counts as a line: "a\nb" gives just "a", and empty text gives no
// lines.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    return lines;
}

// The first line where two traces part, 0 when they are the same.
std::size_t FirstDifference(const std::string& a, const std::string& b) {
    const auto x = Lines(a);
    const auto y = Lines(b);
    // Runs to the longer length, so a trace that merely stops early differs too: "a\nb\n" against
    // "a\n" gives 2. Counting from one leaves 0 free to mean no difference.
    for (std::size_t i = 0; i < std::max(x.size(), y.size()); ++i) {
        if (i >= x.size() || i >= y.size() || x[i] != y[i]) return i + 1;
    }
    return 0;
}

// FreshGame is a base and not a member, so it is constructed before the folder and before whatever
// a derived fixture holds, such as an engine, and destroyed after them.
class Replay : public ::testing::Test, FreshGame {
  protected:
    fs::path Path(const std::string& name) const { return folder.path() / name; }
    TempFolder folder{"replay"};
};

TEST_F(Replay, AnAutoplayRunReplaysToTheSameResultAndTheSameTrace) {
    const ProgramRun recorded =
        RunProgramProcess("--headless --autoplay --seed 11 --style fast --data-dir " +
                              Path("data").string() + " --record " + Path("run.jsonl").string() +
                              " --trace " + Path("recorded.trace").string(),
                          folder.path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The replay is given neither seed nor style, so what it needs of them has to come from the
    // recording.
    const ProgramRun replayed =
        RunProgramProcess("--headless --replay " + Path("run.jsonl").string() + " --trace " +
                              Path("replayed.trace").string(),
                          folder.path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, recorded.out) << "the same result line";
    // The run must have used the siren, or the comparison would say nothing about replaying it.
    EXPECT_NE(recorded.out.find("\"siren\":true"), std::string::npos) << recorded.out;
    const std::string recordedTrace = ReadBytes(Path("recorded.trace"));
    const std::string replayedTrace = ReadBytes(Path("replayed.trace"));
    // Two empty traces would also compare as equal, so the length is checked first.
    EXPECT_GT(Lines(recordedTrace).size(), 3000u) << "a whole run, a line a frame";
    EXPECT_EQ(FirstDifference(recordedTrace, replayedTrace), 0u);
}

TEST_F(Replay, AChangedInputIsCaughtAtTheFrameWhereTheTracesFirstPart) {
    const ProgramRun recorded =
        RunProgramProcess("--headless --autoplay --seed 2 --data-dir " + Path("data").string() +
                              " --record " + Path("run.jsonl").string(),
                          folder.path());
    ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
    // The original run must not have used the siren; otherwise the added key press might not
    // change the result.
    ASSERT_NE(recorded.out.find("\"siren\":false"), std::string::npos) << recorded.out;
    // Someone presses Space at frame 2000, mid-run: the siren goes on, the traffic gives way and
    // the run goes otherwise.
    std::vector<std::string> lines = Lines(ReadBytes(Path("run.jsonl")));
    ASSERT_GT(lines.size(), 2001u);
    std::string& frame = lines[2000];
    ASSERT_EQ(frame.rfind("{\"f\":2000,", 0), 0u) << frame;
    ASSERT_EQ(frame.find("Space"), std::string::npos) << frame;
    // Goes in just before the closing brace, so {"f":2000,...} becomes
    // {"f":2000,...,"down":["Space"]} and stays valid JSON.
    frame.insert(frame.size() - 1, ",\"down\":[\"Space\"]");
    std::string changed;
    for (const std::string& line : lines)
        changed += line + "\n";
    WriteBytes(Path("changed.jsonl"), changed);

    const ProgramRun replayed =
        RunProgramProcess("--headless --replay " + Path("changed.jsonl").string(), folder.path());
    // Code 1 and not 2: the edited file is still well formed, so it is played and only its outcome
    // is rejected.
    EXPECT_EQ(replayed.exitCode, 1);
    EXPECT_NE(replayed.err.find("results differ"), std::string::npos) << replayed.err;
    EXPECT_NE(replayed.err.find("first differ at frame 2000"), std::string::npos) << replayed.err;
    EXPECT_NE(replayed.out, recorded.out);
}

TEST_F(Replay, ARecordingThatIsCutShortIsRefusedWithItsLineAndNothingRuns) {
    // The header is whole, but the frame breaks off inside its dt number, with no closing brace or
    // newline.
    WriteBytes(Path("cut.jsonl"), "{\"version\":1,\"seed\":3}\n{\"f\":1,\"dt\":0.01");
    const ProgramRun replayed = RunProgramProcess(
        "--headless --replay " + Path("cut.jsonl").string() + " --trace " + Path("t").string(),
        folder.path());
    EXPECT_EQ(replayed.exitCode, 2);
    EXPECT_NE(replayed.err.find("cut.jsonl:1:"), std::string::npos) << replayed.err;
    EXPECT_EQ(std::count(replayed.err.begin(), replayed.err.end(), '\n'), 1) << replayed.err;
    EXPECT_FALSE(fs::exists(Path("t"))) << "refused before anything was written";
}

// Every file of a folder, by name, with its bytes: what a player would lose if it changed.
std::map<std::string, std::string> FolderBytes(const fs::path& folder) {
    // Keys are paths relative to the folder, so a copy elsewhere compares equal to its source.
    // Comparing two maps shows added, removed and changed files, but not empty subfolders.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[fs::relative(entry.path(), folder).string()] = ReadBytes(entry.path());
    }
    return files;
}

// A replay never touches a player's saves: not in the default data folder, and not in a
// folder given with --data-dir that already holds something.
class ReplayFolder : public Replay {
  protected:
    // Runs before each test of the fixture, so each has its own recording and saves. A failed
    // ASSERT here keeps the test body from running.
    void SetUp() override {
        // An autoplay run signs in as a guest and pays its winnings into the store.
        const ProgramRun recorded = RunProgramProcess("--headless --autoplay --seed 3 --data-dir " +
                                                          Path("saves").string() + " --record " +
                                                          Path("run.jsonl").string(),
                                                      folder.path());
        ASSERT_EQ(recorded.exitCode, 0) << recorded.err;
        resultLines = recorded.out;
        // Without a store in the folder, the later checks that the saves are unchanged could pass
        // on an empty map.
        ASSERT_TRUE(fs::exists(Path("saves") / "prefs.sqlite3"));
        saves = FolderBytes(Path("saves"));
    }
    // The recording played back with --data-dir naming this folder of the test's.
    ProgramRun ReplayInto(const std::string& name) {
        return RunProgramProcess("--headless --replay " + Path("run.jsonl").string() +
                                     " --data-dir " + Path(name).string(),
                                 folder.path());
    }
    std::string resultLines;
    std::map<std::string, std::string> saves;
};

TEST_F(ReplayFolder, AFolderThatHoldsSavesOrAFileIsRefusedInOneLineAndLeftAsItWas) {
    WriteBytes(Path("notes.txt"), "a file of the player's");
    for (const char* name : {"saves", "notes.txt"}) {
        SCOPED_TRACE(name);
        const ProgramRun replayed = ReplayInto(name);
        EXPECT_EQ(replayed.exitCode, 2);
        EXPECT_NE(replayed.err.find(Path(name).string()), std::string::npos) << replayed.err;
        EXPECT_EQ(std::count(replayed.err.begin(), replayed.err.end(), '\n'), 1) << replayed.err;
        EXPECT_TRUE(replayed.out.empty()) << "nothing ran: " << replayed.out;
    }
    EXPECT_EQ(FolderBytes(Path("saves")), saves);
    EXPECT_EQ(ReadBytes(Path("notes.txt")), "a file of the player's");
}

TEST_F(ReplayFolder, WithoutADataFolderThePlayersOwnIsLeftAlone) {
    // The parent has to exist first, because fs::copy creates only the last level of its target.
    // The saves then lie where the program looks by default once XDG_DATA_HOME names this home.
    fs::create_directories(Path("home") / "rescue-drive");
    fs::copy(Path("saves"), Path("home") / "rescue-drive", fs::copy_options::recursive);
    const ProgramRun replayed =
        RunProgramProcess("--headless --replay " + Path("run.jsonl").string(), folder.path(),
                          "XDG_DATA_HOME=" + Path("home").string());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_EQ(replayed.out, resultLines);
    EXPECT_EQ(FolderBytes(Path("home") / "rescue-drive"), saves);
}

TEST_F(ReplayFolder, AMissingOrEmptyDataFolderTakesTheReplay) {
    fs::create_directories(Path("empty"));
    // "missing" is deliberately not created, so the program has to make that folder itself.
    for (const char* name : {"missing", "empty"}) {
        SCOPED_TRACE(name);
        const ProgramRun replayed = ReplayInto(name);
        EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
        EXPECT_EQ(replayed.out, resultLines);
        EXPECT_TRUE(fs::exists(Path(name) / "prefs.sqlite3")) << "the replay kept its store there";
    }
    EXPECT_EQ(FolderBytes(Path("saves")), saves);
}

// A run played by a script in this process, recorded as the program would record it: the
// scripted hands steer into traffic twice and take the resume offer each time.
class ScriptedRecording : public Replay {
  protected:
    ScriptedRecording() {
        auto source = std::make_unique<ScriptedInput>();
        // Keeps a plain pointer for steering before the source is handed to the platform; it must
        // not be used once the engine is gone.
        input = source.get();
        fs::create_directories(Path("data"));  // as the program makes its data folder
        InstallPreferenceStore(*engine, Path("data"));
        InstallPlatform(*engine, PlatformDevices{std::move(source), nullptr, nullptr});
        RegisterGameScenes();
        PlayerPrefs::SetString("LoginMode", "Guest");
        ObserverOptions options;
        options.seed = kSeed;
        options.recordPath = Path("scripted.jsonl");
        options.tracePath = Path("scripted.trace");
        options.header = HeaderOfStart(kSeed, "QuickStart");
        auto made = RunObserver::Open(std::move(options));
        // A constructor cannot ASSERT: without the files the test cannot go on at all.
        if (!made) throw std::runtime_error(made.error());
        // Added before the scene is loaded and the first frame runs, so the recording covers the
        // run from its start.
        observer = engine->AddSystem(std::move(made).value());
        SceneManager::LoadScene("QuickStart");
        engine->RunFrame(kFrame);
        driver = std::make_unique<Autopilot>(*input, *engine->GetSystem<UiSystem>(),
                                             DriveStyle::Clean, Autopilot::Goal{});
    }

    bool DriveUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i) {
            driver->Step();
            engine->RunFrame(kFrame);
        }
        return done();
    }
    // Tilts towards the nearest traffic vehicle ahead until the run pauses for a crash.
    bool CrashIntoTraffic() {
        GameObject* player = GameObject::Find("Player");
        if (!player) return false;
        for (int frame = 0; frame < 3000; ++frame) {
            const Vector3 at = player->transform()->position();
            input->SetAcceleration({TiltTowardsNearestTraffic(at), 0, -1});
            engine->RunFrame(kFrame);
            if (GameUi::GameScr == Scr::GamePauseScr) return true;
        }
        return false;
    }
    // The P key takes the offer, as the Continue button would.
    void TakeTheResumeOffer() {
        for (int i = 0; i < 30; ++i)
            engine->RunFrame(kFrame);
        input->Tap(KeyCode::P);
        engine->RunFrame(kFrame);
        engine->RunFrame(kFrame);
    }
    // A finger on the button at this object path, as the recording keeps it.
    void TapButton(const std::string& path) {
        GameObject* button = GameObject::Find(path);
        ASSERT_NE(button, nullptr) << path;
        UiSystem& ui = *engine->GetSystem<UiSystem>();
        ui.layout().Run();
        input->PointerDown(button->GetComponent<RectTransform>()->screenRect().center());
        engine->RunFrame(kFrame);
        input->PointerUp();
        engine->RunFrame(kFrame);
    }
    void Finish() {
        for (int i = 0; i < 120; ++i)
            engine->RunFrame(kFrame);
        Application::Quit();
        engine->RunFrame(kFrame);
        engine.reset();
    }

    static constexpr std::uint32_t kSeed = 21;
    // The engine, the observer's options and the recording's header share this one seed; a replay
    // could not follow the run if they differed.
    std::unique_ptr<Engine> engine = std::make_unique<Engine>(kSeed);
    ScriptedInput* input = nullptr;
    RunObserver* observer = nullptr;
    std::unique_ptr<Autopilot> driver;
};

TEST_F(ScriptedRecording, CrashesAndAResumeReplayIdentically) {
    // The autopilot only brings the game to the driving phase, within 300 frames or five seconds.
    // From there it is no longer stepped, and the test steers by itself.
    ASSERT_TRUE(DriveUntil([&] { return driver->phase() == Autopilot::Phase::Driving; }, 300));
    const int coins = GameShop::IS().mTotalCoins;
    for (int crash = 1; crash <= 2; ++crash) {
        ASSERT_TRUE(CrashIntoTraffic()) << "crash " << crash;
        TakeTheResumeOffer();
        // Play must really have resumed, or the next round would mistake the old pause for a
        // second crash.
        ASSERT_EQ(GameUi::GameScr, Scr::GamePlayScr) << "resumed after crash " << crash;
    }
    EXPECT_EQ(Player::CrashNumber, 2);
    // The first resume costs 25 coins and the second 50, so 75 are gone in all.
    EXPECT_EQ(GameShop::IS().mTotalCoins, coins - 25 - 50) << "both offers were paid";
    Finish();

    const ProgramRun replayed =
        RunProgramProcess("--headless --replay " + Path("scripted.jsonl").string() + " --trace " +
                              Path("replayed.trace").string(),
                          folder.path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string scripted = ReadBytes(Path("scripted.trace"));
    // Shows that the trace really contains both crashes before it is compared with the replay's.
    EXPECT_NE(scripted.find("\"CrashNumber\":2"), std::string::npos);
    EXPECT_EQ(FirstDifference(scripted, ReadBytes(Path("replayed.trace"))), 0u);
}

// A crash, RESTART on its offer at once, and the new run to its end: the vehicle must be as
// solid in the new run as in the first, in the recorded session and in its replay.
TEST_F(ScriptedRecording, ACrashAfterARestartInsideTheGhostWindowCountsInTheReplay) {
    ASSERT_TRUE(DriveUntil([&] { return driver->phase() == Autopilot::Phase::Driving; }, 300));
    ASSERT_TRUE(CrashIntoTraffic());
    for (int i = 0; i < 20; ++i)
        engine->RunFrame(kFrame);
    TapButton("GamePlayCanvas/PauseMenu/Restart");
    ASSERT_EQ(Player::CrashNumber, 0) << "a new run";
    ASSERT_TRUE(CrashIntoTraffic()) << "the new run's vehicle is solid";
    TakeTheResumeOffer();
    GamePlayUI* run = GameObject::Find("GamePlayCanvas")->GetComponent<GamePlayUI>();
    ASSERT_TRUE(DriveUntil([&] { return run->GameOverScreenShown; }, 12000));
    EXPECT_EQ(Player::CrashNumber, 1);
    Finish();

    const ProgramRun replayed =
        RunProgramProcess("--headless --replay " + Path("scripted.jsonl").string() + " --trace " +
                              Path("replayed.trace").string(),
                          folder.path());
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_NE(replayed.out.find("\"crashes\":1,"), std::string::npos) << replayed.out;
    EXPECT_EQ(FirstDifference(ReadBytes(Path("scripted.trace")), ReadBytes(Path("replayed.trace"))),
              0u);
}

}  // namespace
}  // namespace rd::test
