// Program: command-line options, the data folder and log, and the headless frame loop.
#include "app/Program.hpp"

#include <unistd.h>
#include <CLI/CLI.hpp>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <string>

#include "app/AdAndReminderSetup.hpp"
#include "app/AutoplayRun.hpp"
#include "app/CommandLineChecks.hpp"
#include "app/HelpFormat.hpp"
#include "app/ManPage.hpp"
#include "app/RunModes.hpp"
#include "app/SaveNotice.hpp"
#include "app/WindowLoop.hpp"
#include "app/WindowMemory.hpp"
#include "app/replay/Recording.hpp"
#include "app/replay/ReplayInput.hpp"
#include "app/replay/ReplayRun.hpp"
#include "app/replay/RunObserver.hpp"
#include "menus/GameUi.hpp"
#include "menus/RenderScaleSetting.hpp"
#include "platform/Platform.hpp"
#include "platform/audio/ClipCache.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/DataFolderLock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/ScriptedInput.hpp"
#include "platform/render/RenderScale.hpp"
#include "platform/render/RenderSystem.hpp"
#include "platform/render/backends/SdlMessageBox.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/services/common/backends/ServicesSetup.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/store/PreferenceStoreSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

constexpr const char* kProgram = "rescue-drive";

struct Options {
    bool headless = false;
    int frames = 0;     // 0: until the game quits
    std::string scene;  // empty: the sign-in screen
    std::optional<std::uint32_t> seed;
    std::string dataDir;
    std::string assetsDir;
    std::int64_t clockOffset = 0;
    LogLevel logLevel = LogLevel::Warning;
    std::string window = "1280x720";
    bool fullscreen = false;
    std::string renderScale;  // empty: the stored setting
    std::string screenshot;
    AutoplayOptions autoplay;
    std::string record;        // write the run's input here, to replay it
    std::string replay;        // play this recording instead of live input
    std::string trace;         // write the run's state here, a line per frame
    bool dev = false;          // developer commands on the menu's screens
    bool windowGiven = false;  // --window or --fullscreen: the kept window placement is not used
};

// The sign-in screen opens the game, for the automatic driver too.
constexpr const char* kMenuScene = "GameUi";
constexpr const char* kQuickStartScene = "QuickStart";
constexpr const char* kSignInScene = "SignIn";

std::atomic<bool> interrupted{false};
volatile std::sig_atomic_t caughtSignal = 0;

// A signal ends the run at the end of its frame, with the progress saved; whatever is under way
// (a long start, a worker finishing its queue) gets one second more, then the process ends.
void OnSignal(int signal) {
    caughtSignal = signal;
    if (interrupted.exchange(true)) ::_exit(128 + signal);  // asked twice: now
    ::alarm(1);
}

void OnDeadline(int) {
    ::_exit(128 + caughtSignal);
}

// SIGINT and SIGTERM caught while the game runs, given back as they were when it ends.
class SignalWatch {
  public:
    SignalWatch() {
        interrupted.store(false);
        previousAlarm_ = std::signal(SIGALRM, OnDeadline);
        previousInt_ = std::signal(SIGINT, OnSignal);
        previousTerm_ = std::signal(SIGTERM, OnSignal);
    }
    ~SignalWatch() {
        std::signal(SIGINT, previousInt_);
        std::signal(SIGTERM, previousTerm_);
        ::alarm(0);  // ended in time
        std::signal(SIGALRM, previousAlarm_);
    }
    SignalWatch(const SignalWatch&) = delete;
    SignalWatch& operator=(const SignalWatch&) = delete;

  private:
    void (*previousAlarm_)(int) = nullptr;
    void (*previousInt_)(int) = nullptr;
    void (*previousTerm_)(int) = nullptr;
};

int Fail(const std::string& message) {
    std::fprintf(stderr, "%s: %s\n", kProgram, OneLine(message).c_str());
    return 2;
}

// A game that would have shown in a window tells its start-up failure in a box too: a player
// who started it from the applications menu sees no terminal.
int FailAtStart(bool inWindow, const std::string& message, int exitCode) {
    std::fprintf(stderr, "%s: %s\n", kProgram, message.c_str());
    Debug::Flush();  // the log is whole while the box waits for the player
    if (inWindow) ShowErrorBox("Rescue Drive", "Rescue Drive cannot start: " + message + ".");
    return exitCode;
}

// With --autoplay or --replay, --screenshot keeps the picture of frame --frames; the run goes
// on to its end.
class PictureAtFrame final : public EngineSystem {
  public:
    PictureAtFrame(RenderSystem& renderer, std::string path, int frame)
        : renderer_(renderer), path_(std::move(path)), frame_(frame) {}
    void BeginFrame() override {
        // Called before the engine counts the frame that is starting.
        if (Time::frameCount() + 1 == frame_) renderer_.RequestCapture(path_);
    }

  private:
    RenderSystem& renderer_;
    std::string path_;
    int frame_;
};

// What the run observer writes and what a recording's first line says of the start.
ObserverOptions ObserverFor(const Options& options, std::uint32_t seed) {
    ObserverOptions observing;
    observing.seed = seed;
    observing.tracePath = options.trace;
    observing.recordPath = options.record;
    observing.checkTrace = !options.replay.empty();
    observing.keepResults = !options.replay.empty();
    observing.header = HeaderOfStart(seed, options.scene);
    if (options.autoplay.enabled) {
        observing.header.driver = options.autoplay.style;
        observing.car = options.autoplay.car;
        // The level the driver heads for; the menu's clicks choose it during the run.
        observing.header.city = options.autoplay.city;
        observing.header.level = options.autoplay.level;
    }
    // The automatic driver and replays print each run's result as it ends.
    if (options.autoplay.enabled || !options.replay.empty()) {
        observing.onResult = [](const std::string& line) { std::cout << line << std::endl; };
    }
    return observing;
}

// A replay writes the recording's profile over whatever its data folder holds, so a folder
// named by --data-dir must be missing or empty: a player's saves are never there to lose.
std::string CheckReplayFolder(const std::filesystem::path& folder) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(folder, error);
    if (status.type() == std::filesystem::file_type::not_found) return {};
    const std::string named = "--data-dir " + folder.string();
    if (error) return named + " cannot be read: " + error.message();
    if (!std::filesystem::is_directory(status)) return named + " is not a folder";
    const std::filesystem::directory_iterator first(folder, error);
    if (error) return named + " cannot be read: " + error.message();
    if (first == std::filesystem::directory_iterator{}) return {};
    return named +
           " is not empty: a replay runs in a folder of its own (leave --data-dir out, "
           "or name an empty or missing folder)";
}

// The data folder's lock and the log kept with the run, for as long as it lasts: whichever
// way the program leaves, the log is closed, then the lock given back.
class RunFolders {
  public:
    RunFolders() = default;
    ~RunFolders() {
        if (logOpen_) Debug::CloseLogFile();
    }
    RunFolders(const RunFolders&) = delete;
    RunFolders& operator=(const RunFolders&) = delete;

    void OpenLog(const std::filesystem::path& folder) { logOpen_ = Debug::OpenLogFile(folder); }

    std::optional<DataFolderLock> lock;

  private:
    bool logOpen_ = false;
};

// ---- the steps of a start: each gives an exit code when the program ends there ----------

using Ended = std::optional<int>;  // the exit code of a program that ends in this step

// The command line into options; help, the version and the manual page end the program here.
Ended ParseCommandLine(int argc, const char* const* argv, Options& options) {
    CLI::App app{"Rescue Drive: drive an emergency vehicle through traffic to the accident site",
                 kProgram};
    // A plain flag rather than CLI11's version flag, which prints at once: the rest of the line is
    // checked first, so "--version --bogus" is refused like any bad line.
    bool showVersion = false;
    namespace group = help_group;
    UseHelpFormat(app);
    app.add_flag("--version", showVersion, "Print the version and quit")->group(group::kPlaying);
    app.add_option("--window", options.window,
                   "The window's size, as 1280x720; without it the window opens as it last "
                   "closed (1280x720 the first time)")
        ->check([](const std::string& text) {
            int w = 0, h = 0;
            return ParseWindowSize(text, w, h) ? std::string{}
                                               : "expected WIDTHxHEIGHT, e.g. 1280x720";
        })
        ->type_name("WxH")
        ->group(group::kPlaying);
    CLI::Option* windowOption = app.get_option("--window");
    app.add_flag("--fullscreen", options.fullscreen, "Start in fullscreen (F11 switches)")
        ->group(group::kPlaying);
    app.add_option("--render-scale", options.renderScale,
                   "Draw the 3-D view at this share of the window's size, from 0.5 to 1, or "
                   "auto (the game keeps 60 frames a second); the interface stays sharp. "
                   "Without it the settings' choice holds")
        ->check([](const std::string& text) {
            return ParseRenderScale(text) ? std::string{}
                                          : "expected auto or a number from 0.5 to 1, e.g. 0.75";
        })
        ->type_name("SCALE")
        ->group(group::kPlaying);
    app.add_option("--data-dir", options.dataDir, "Folder for saves, settings and the log")
        ->type_name("DIR")
        ->group(group::kPlaying);
    app.add_flag("--headless", options.headless,
                 "Run without a window, in fixed frames of 1/60 s (the automatic driver and "
                 "replays need it)")
        ->group(group::kPlaying);
    AddAutoplayOptions(app, options.autoplay);
    app.add_option("--record", options.record, "Record the run's input to FILE, to replay it")
        ->type_name("FILE")
        ->group(group::kRecordings);
    CLI::Option* replay =
        app.add_option("--replay", options.replay,
                       "Replay the recording in FILE (with --headless); exit code 1 when it "
                       "comes out otherwise")
            ->type_name("FILE")
            ->group(group::kRecordings);
    app.add_option("--trace", options.trace, "Write the run's state to FILE, a line per frame")
        ->type_name("FILE")
        ->group(group::kRecordings);
    app.add_option("--frames", options.frames, "Run N frames, then quit")
        ->check(AtLeastOne())
        ->type_name("N")
        ->group(group::kDevelopers);
    app.add_option("--scene", options.scene,
                   "Start in this scene: SignIn (the sign-in screen, the default), GameUi (the "
                   "menu), QuickStart (the quick-start menu) or GamePlay (a run)")
        ->type_name("NAME")
        ->group(group::kDevelopers);
    app.add_option("--seed", options.seed, "Seed of the game's random numbers")
        ->check(DecimalDigits(false))
        ->type_name("N")
        ->group(group::kDevelopers);
    app.add_option("--screenshot", options.screenshot,
                   "Render --frames frames (1 if not given), save the last as a PNG in FILE "
                   "and quit; needs no display")
        ->type_name("FILE")
        ->group(group::kDevelopers);
    app.add_option("--assets-dir", options.assetsDir, "Folder of the game's data files")
        ->check(CLI::ExistingDirectory)
        ->type_name("DIR")
        ->group(group::kDevelopers);
    app.add_option("--clock-offset", options.clockOffset,
                   "Move the game's clock by this many seconds (negative: back), to test "
                   "timers")
        ->check(CheckClockOffset)
        ->type_name("SECONDS")
        ->group(group::kDevelopers);
    const std::map<std::string, LogLevel> levels{{"debug", LogLevel::Debug},
                                                 {"info", LogLevel::Info},
                                                 {"warning", LogLevel::Warning},
                                                 {"error", LogLevel::Error}};
    app.add_option("--log-level", options.logLevel,
                   "What stderr shows: debug (everything), info, warning (the default) or "
                   "error (failures only)")
        ->transform(CLI::CheckedTransformer(levels, CLI::ignore_case))
        ->type_name("LEVEL")
        ->group(group::kDevelopers);
    app.add_flag("--dev", options.dev, "Developer commands on the menu (plenty of money)")
        ->group(group::kDevelopers);
    replay->excludes("--autoplay")->excludes("--scene")->excludes("--seed");
    bool manPage = false;  // the build writes rescue-drive.6 with this; hidden from --help
    app.add_flag("--help-man", manPage, "Print the manual page (roff) and quit")->group("");
    RefuseEmptyValues(app);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        return app.exit(e);
    } catch (const CLI::ParseError& e) {
        return Fail(std::string{e.what()} + " (see --help)");
    }
    if (showVersion) {
        std::cout << kProgram << " " << Application::version() << std::endl;
        return 0;
    }
    options.windowGiven = windowOption->count() > 0 || options.fullscreen;
    if (manPage) {
        std::cout << ManPage(app, std::string{Application::version()});
        return 0;
    }
    return std::nullopt;
}

}  // namespace

// Everything a started game keeps until it ends, on the heap, so that a loop the browser drives
// can hold it between its calls. Members go in reverse order: the mode, then the engine, the
// window, the log and the lock, last a replay's folder.
struct ProgramRun {
    Options options;
    bool displayFound = false;
    bool headlessAsked = false;
    bool inWindow = false;   // a player's game, shown in a window
    bool drivenRun = false;  // the automatic driver or a replay
    std::optional<Recording> recording;
    std::optional<TemporaryFolder> replayFolder;
    std::filesystem::path dataFolder;
    std::filesystem::path logFolder;
    RunFolders folders;
    std::uint32_t seed = 0;
    std::unique_ptr<WindowLoop> window;  // opened before the engine and closed after it
    std::unique_ptr<Engine> engine;
    ScriptedInput* autopilotInput = nullptr;  // the automatic driver's hands
    ReplayInput* replayInput = nullptr;
    RunObserver* observer = nullptr;
    RenderSystem* renderer = nullptr;
    std::unique_ptr<RunMode> mode;
};

namespace {

// Option pairs that make no run, refused before anything is written.
Ended CheckAutoplayFlags(const Options& options) {
    if (options.autoplay.enabled) {  // refused before anything is written
        if (!options.headless) return Fail("--autoplay needs --headless");
        if (std::string error = CheckAutoplayOptions(options.autoplay); !error.empty()) {
            return Fail(error);
        }
    } else if (options.autoplay.unlockAll) {
        return Fail("--unlock-all works only with --autoplay");
    } else if (options.autoplay.endless) {
        return Fail("--endless works only with --autoplay");
    }
    return std::nullopt;
}

// Whether a window shows the game, and the game's data folder.
Ended FindGameData(ProgramRun& run) {
    const Options& options = run.options;
    // Headless only when asked for (refused below, once the line is checked): a game started
    // from a menu with no display to show on would otherwise run unseen until killed.
    run.headlessAsked = options.headless || options.frames > 0 || !options.screenshot.empty() ||
                        options.autoplay.enabled || !options.replay.empty();
    run.displayFound = WindowLoop::DisplayFound();
    run.inWindow = run.displayFound && !options.headless && options.screenshot.empty();
    Resources::SetAssetsFolder(options.assetsDir);  // empty: found next to the program
    if (Resources::AssetsFolder().empty()) {
        std::string places;
        for (const std::filesystem::path& place : Resources::AssetsFolderCandidates()) {
            places += (places.empty() ? "" : ", ") + place.string();
        }
        return FailAtStart(
            run.inWindow,
            "no folder of game data (looked in " + places + "); give --assets-dir DIR", 2);
    }
    return std::nullopt;
}

// The start scene and what the run writes and reads; a recording to replay is read here.
Ended CheckRun(ProgramRun& run) {
    Options& options = run.options;
    if (options.scene.empty()) options.scene = kSignInScene;
    options.autoplay.fromQuickStart = options.scene == kQuickStartScene;
    options.autoplay.fromSignIn = options.scene == kSignInScene;
    if (options.autoplay.endless && !options.autoplay.fromSignIn && options.scene != kMenuScene) {
        return Fail("--endless starts from the menu's GAME MODE: --scene " + options.scene +
                    " does not lead there");
    }
    GameUi::developerCommands = options.dev;
    run.drivenRun = options.autoplay.enabled || !options.replay.empty();
    if (run.drivenRun && !options.screenshot.empty() && options.frames <= 0) {
        return Fail("--screenshot with --autoplay or --replay needs --frames N, the frame to keep");
    }
    if (std::string same = CheckDistinctOutputs({{"--record", options.record},
                                                 {"--trace", options.trace},
                                                 {"--screenshot", options.screenshot},
                                                 {"--replay", options.replay}});
        !same.empty()) {
        return Fail(same);
    }
    std::optional<Recording>& recording = run.recording;
    if (!options.replay.empty()) {
        if (!options.headless) return Fail("--replay needs --headless");
        Result<Recording> read = ReadRecording(options.replay);
        if (!read) return Fail(read.error());
        recording = std::move(read).value();
        options.scene = recording->header.scene;
        options.seed = recording->header.seed;
        if (!options.dataDir.empty()) {
            if (std::string problem = CheckReplayFolder(options.dataDir); !problem.empty()) {
                return Fail(problem);
            }
        }
    }
    return std::nullopt;
}

// The start scene exists and there is a place to run in: a display, or a headless run.
Ended CheckSceneAndDisplay(const ProgramRun& run, const std::function<void()>& registerScenes) {
    const Options& options = run.options;
    // The scene is known before anything is written: a probe engine holds the registrations.
    {
        const Engine probe(0);
        registerScenes();
        if (!SceneManager::IsRegistered(options.scene)) {
            return Fail("unknown scene " + Quoted(options.scene));
        }
    }
    // With the command line found sound, the place it runs in: a display, or a headless run.
    if (!run.headlessAsked && !run.displayFound) {
        std::fprintf(stderr,
                     "%s: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "give --headless to run without a window\n",
                     kProgram);
        return 1;
    }
    return std::nullopt;
}

// The data folder (the player's, one named by --data-dir or a replay's own) and the log's.
Ended FindFolders(ProgramRun& run) {
    const Options& options = run.options;
    Debug::SetStderrLevel(options.logLevel);
    // The file keeps info and up; asking for debug lines writes them to the file too.
    if (options.logLevel == LogLevel::Debug) Debug::SetFileLevel(LogLevel::Debug);
    // A replay starts from the recording's profile and must not touch the player's own: it
    // runs in a throwaway folder unless --data-dir named an empty one (checked above).
    RemoveStaleTemporaryFolders();
    std::optional<TemporaryFolder>& replayFolder = run.replayFolder;
    if (run.recording && options.dataDir.empty()) replayFolder.emplace();
    const std::filesystem::path dataFolder = replayFolder ? replayFolder->path()
                                             : options.dataDir.empty()
                                                 ? DefaultDataFolder()
                                                 : std::filesystem::path(options.dataDir);
    // Without a home there is nowhere to keep the saves, the settings and the log.
    if (!replayFolder && options.dataDir.empty() &&
        (dataFolder.empty() || DefaultConfigFolder().empty() || DefaultStateFolder().empty())) {
        std::fprintf(stderr,
                     "%s: no home folder: set HOME (or XDG_DATA_HOME, XDG_CONFIG_HOME and "
                     "XDG_STATE_HOME), or choose a folder with --data-dir\n",
                     kProgram);
        return 1;
    }
    // The log is kept with the state of this machine's user; a folder chosen with --data-dir
    // (or a replay's own) keeps everything of the run, the log too.
    run.logFolder = replayFolder || !options.dataDir.empty() ? dataFolder : DefaultStateFolder();
    run.dataFolder = dataFolder;
    return std::nullopt;
}

int AlreadyRunning(const ProgramRun& run) {
    return FailAtStart(
        run.inWindow, "the game is already running with the data folder " + run.dataFolder.string(),
        1);
}

// Nothing of the player's is at risk: no other copy holds the folder, no output file is one
// of the game's own.
Ended CheckFolders(const ProgramRun& run) {
    const Options& options = run.options;
    const std::filesystem::path& dataFolder = run.dataFolder;
    // Before the automatic driver reads the store, which another copy holds.
    if (DataFolderLock::HeldByAnother(dataFolder)) return AlreadyRunning(run);
    if (options.autoplay.enabled) {  // a locked level is refused before the folder is touched
        if (std::string locked = CheckAutoplayLevelOpen(options.autoplay, dataFolder);
            !locked.empty()) {
            return Fail(locked);
        }
    }
    // Pointed at one of the game's files, an output file would destroy saves or settings. The
    // player's own folders count even for a replay, which keeps its store elsewhere.
    const std::vector<GameFolderOf> gameFolders{{dataFolder, GameFolder::Data},
                                                {dataFolder, GameFolder::Settings},
                                                {DefaultDataFolder(), GameFolder::Data},
                                                {DefaultConfigFolder(), GameFolder::Settings},
                                                {DefaultCacheFolder(), GameFolder::Cache},
                                                {DefaultStateFolder(), GameFolder::State}};
    for (const auto& [flag, target] :
         {std::pair{"--trace", options.trace}, std::pair{"--record", options.record},
          std::pair{"--screenshot", options.screenshot}}) {
        if (target.empty()) continue;
        const std::string refused = CheckOutputTarget(flag, target, gameFolders);
        if (!refused.empty()) return Fail(refused);
    }
    return std::nullopt;
}

// The folder taken: locked, with the log open in its place; the clock and the sound cache set.
Ended OpenFolders(ProgramRun& run) {
    const Options& options = run.options;
    const std::filesystem::path& dataFolder = run.dataFolder;
    // One copy per data folder, decided before the log or the store is touched: a second copy
    // would play from a store it could not read and later write over the first copy's saves.
    std::optional<DataFolderLock>& folderLock = run.folders.lock;
    if (EnsurePrivateFolder(dataFolder)) {
        folderLock.emplace(dataFolder);
        if (folderLock->outcome() == DataFolderLock::Outcome::Held) return AlreadyRunning(run);
        if (run.logFolder == dataFolder || EnsurePrivateFolder(run.logFolder)) {
            run.folders.OpenLog(run.logFolder);
        }
        if (folderLock->outcome() == DataFolderLock::Outcome::Unlockable) {
            Debug::LogWarning("Data folder: no lock (", folderLock->error(),
                              "); a second copy of the game would not be noticed");
        }
    }
    Clock::SetOffsetSeconds(options.clockOffset);
    Debug::Log("Game data from ", Resources::AssetsFolder().string());
    ClipCache::SetFolder(DefaultCacheFolder());  // the built-in sounds, made once a machine
    return std::nullopt;
}

// The window, or a picture's offscreen one; none for a headless run.
Ended OpenWindow(ProgramRun& run) {
    const Options& options = run.options;
    DisplayRequest display;
    display.headless = options.headless;
    ParseWindowSize(options.window, display.width, display.height);
    display.fullscreen = options.fullscreen;
    // A player's window opens as it closed last time, unless the command line says how.
    if (run.inWindow && options.screenshot.empty() && options.frames == 0 && !run.recording) {
        display.placementFolder = run.dataFolder;
        const std::optional<WindowPlacement> kept = ReadWindowPlacement(run.dataFolder);
        if (kept && !options.windowGiven) {
            display.width = kept->width;
            display.height = kept->height;
        }
        if (kept && !options.fullscreen && !options.windowGiven) {
            display.fullscreen = kept->fullscreen;
        }
    }
    display.screenshot = options.screenshot;
    display.frames = options.frames;
    display.pictureFolder = run.dataFolder / "pictures";
    // Opened before the engine and closed after it: the renderer draws into its context.
    run.window = WindowLoop::Open(display);
    const WindowLoop* window = run.window.get();
    if (!window && !options.screenshot.empty()) {
        std::fprintf(stderr, "%s: no way to draw the picture (no OpenGL)\n", kProgram);
        return 1;
    }
    if (!window && run.inWindow) {
        // --frames runs on headless, as without a display; a player's game cannot.
        if (options.frames > 0) {
            std::fprintf(stderr, "%s: no window could be opened; running headless\n", kProgram);
        } else {
            return FailAtStart(true, "no window could be opened (it needs OpenGL 3.3)", 1);
        }
    }
    return std::nullopt;
}

// The engine with the platform's devices (the driver's or a recording's hands for its input),
// the store, the services and the scenes.
void AssembleEngine(ProgramRun& run, const std::function<void()>& registerScenes) {
    const Options& options = run.options;
    run.engine = std::make_unique<Engine>(run.seed);
    Engine& engine = *run.engine;
    WindowLoop* window = run.window.get();
    InstallPreferenceStore(engine, run.dataFolder);
    // The command line's scale holds for this run only. A picture is drawn at the window's
    // size unless asked otherwise, so that it comes out the same on every machine.
    if (!options.renderScale.empty()) {
        RenderScale::Set(*ParseRenderScale(options.renderScale));
    } else {
        RenderScale::Set(options.screenshot.empty() ? LoadRenderScaleSetting()
                                                    : RenderScaleChoice::Fixed(1));
    }
    if (run.recording) RestoreRecordedStart(run.recording->header);
    PlatformDevices devices = window ? window->TakeDevices() : PlatformDevices{};
    if (options.autoplay.enabled) {
        auto input = std::make_unique<ScriptedInput>();
        // The automatic driver holds a phone: it reports an accelerometer from the first
        // frame, so a first start chooses tilt steering, which the driver tilts.
        input->SetAcceleration({0, 0, -1});
        run.autopilotInput = input.get();
        devices.input = std::move(input);
    } else if (run.recording) {
        auto input = std::make_unique<ReplayInput>();
        run.replayInput = input.get();
        devices.input = std::move(input);
    }
    InstallPlatform(engine, std::move(devices));
    // --data-dir keeps the settings too; a replay never reaches the player's own services.
    const std::filesystem::path configFolder =
        options.dataDir.empty() ? DefaultConfigFolder() : run.dataFolder;
    InstallServices(engine, run.replayFolder ? MakeLocalServices(run.dataFolder)
                                             : MakeOnlineServices(run.dataFolder, configFolder));
    InstallAdNetwork(engine, configFolder);
    // Only a player's game in a window sets reminders: pictures, headless, replayed and
    // automatic runs (tests among them) leave the desktop alone.
    if (window && options.screenshot.empty() && !run.recording && !options.autoplay.enabled) {
        InstallNotifications(engine, run.dataFolder);
    }
    registerScenes();
}

// What the first frame starts from: the profile, the observer, a picture's frame; the scene.
Ended PrepareRun(ProgramRun& run) {
    const Options& options = run.options;
    Debug::Log("Rescue Drive ", Application::version(), " starts in scene '", options.scene,
               "' with seed ", run.seed);
    Engine& engine = *run.engine;
    if (run.autopilotInput) PrepareAutoplay(options.autoplay);
    // The menu started on its own, past the sign-in screen, plays as a guest: without a
    // login mode no save slot is chosen and every return to the menu would forget the
    // stars just won.
    if (options.scene == kMenuScene && !stored::kLoginMode.IsStored()) {
        stored::kLoginMode.Write(stored::kLoginGuest);
    }
    if (run.autopilotInput || run.replayInput || !options.record.empty() ||
        !options.trace.empty()) {
        ObserverOptions observing = ObserverFor(options, run.seed);
        Result<std::unique_ptr<RunObserver>> made = RunObserver::Open(std::move(observing));
        if (!made) return Fail(made.error());
        run.observer = engine.AddSystem(std::move(made).value());
    }
    if (run.window) SaveNotice::Create();  // a picture shows it too, as the player would
    run.renderer = engine.GetSystem<RenderSystem>();
    RenderSystem* renderer = run.renderer;
    if (run.drivenRun && !options.screenshot.empty() && renderer) {
        engine.AddSystem(
            std::make_unique<PictureAtFrame>(*renderer, options.screenshot, options.frames));
    }
    SceneManager::LoadScene(options.scene);
    return std::nullopt;
}

// The automatic driver, a replay, the window's loop or the headless one.
std::unique_ptr<RunMode> ChooseMode(ProgramRun& run, bool wait) {
    Engine& engine = *run.engine;
    if (run.autopilotInput) {
        return std::make_unique<AutoplayMode>(engine, *run.autopilotInput, run.options.autoplay,
                                              *run.observer, interrupted);
    }
    if (run.replayInput) {
        return std::make_unique<ReplayMode>(engine, *run.replayInput, *run.observer, *run.recording,
                                            interrupted);
    }
    if (run.window) return std::make_unique<WindowMode>(*run.window, engine, interrupted, wait);
    return std::make_unique<HeadlessMode>(engine, run.options.frames, interrupted);
}

// Is the line sound, and is there a place to run it? Refused before anything is written.
Ended Check(ProgramRun& run, const std::function<void()>& registerScenes) {
    if (Ended ended = CheckAutoplayFlags(run.options)) return ended;
    if (Ended ended = FindGameData(run)) return ended;
    if (Ended ended = CheckRun(run)) return ended;
    return CheckSceneAndDisplay(run, registerScenes);
}

Ended PrepareFolders(ProgramRun& run) {
    if (Ended ended = FindFolders(run)) return ended;
    if (Ended ended = CheckFolders(run)) return ended;
    return OpenFolders(run);
}

Ended Assemble(ProgramRun& run, const std::function<void()>& registerScenes) {
    if (Ended ended = OpenWindow(run)) return ended;
    run.seed = run.options.seed ? *run.options.seed : std::random_device{}();
    AssembleEngine(run, registerScenes);
    return PrepareRun(run);
}

// Every step before the first frame, in order; the first to end the program gives its code.
// `wait`: the window's loop sleeps until a frame is due (a loop the browser drives never does).
ProgramStart Start(int argc, const char* const* argv, const std::function<void()>& registerScenes,
                   bool wait) {
    auto run = std::make_unique<ProgramRun>();
    if (Ended ended = ParseCommandLine(argc, argv, run->options)) return *ended;
    if (Ended ended = Check(*run, registerScenes)) return *ended;
    if (Ended ended = PrepareFolders(*run)) return *ended;
    if (Ended ended = Assemble(*run, registerScenes)) return *ended;
    run->mode = ChooseMode(*run, wait);
    return ProgramStart(std::move(run));
}

}  // namespace

ProgramStart::ProgramStart(int code) : exitCode(code) {}
ProgramStart::ProgramStart(std::unique_ptr<ProgramRun> started) : run(std::move(started)) {}
ProgramStart::ProgramStart(ProgramStart&&) noexcept = default;
ProgramStart::~ProgramStart() = default;

ProgramStart StartProgram(int argc, const char* const* argv,
                          const std::function<void()>& registerScenes) {
    return Start(argc, argv, registerScenes, false);
}

bool StepProgram(ProgramStart& started) {
    return started.run->mode->Step();
}

int FinishProgram(ProgramStart& started, int exitCode) {
    const std::unique_ptr<ProgramRun> run = std::move(started.run);
    Engine& engine = *run->engine;
    const Options& options = run->options;
    if (exitCode == 0) exitCode = run->mode->exitCode();
    if (run->window && !run->drivenRun && exitCode == 0) exitCode = run->window->Outcome(engine);
    if (run->observer && !run->observer->Finish() && exitCode == 0) exitCode = 1;
    if (run->drivenRun && !options.screenshot.empty() &&
        (!run->renderer || !run->renderer->lastCaptureSucceeded())) {
        std::fprintf(stderr, "%s: the picture %s could not be saved (the run has %d frames)\n",
                     kProgram, options.screenshot.c_str(), Time::frameCount());
        if (exitCode == 0) exitCode = 1;
    }
    // The store retried all along; what is still in memory now is lost with the process.
    if (!PlayerPrefs::FilePath().empty() && !PlayerPrefs::Save()) {
        std::fprintf(stderr, "%s: the progress of this run could not be saved to %s\n", kProgram,
                     PlayerPrefs::FilePath().string().c_str());
        if (exitCode == 0) exitCode = 1;
    }
    return exitCode;
}

int RunProgram(int argc, const char* const* argv, const std::function<void()>& registerScenes) {
    ProgramStart start = Start(argc, argv, registerScenes, true);
    if (!start.run) return start.exitCode;
    std::optional<SignalWatch> signals;  // from the first frame to the end
    signals.emplace();
    while (StepProgram(start)) {
    }
    const int exitCode = FinishProgram(start, 0);
    signals.reset();
    return exitCode;
}

}  // namespace rd
