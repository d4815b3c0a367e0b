// AutoplayRun: guest sign-in, the profile set-up and the frame loop of the automatic driver.
#include "app/AutoplayRun.hpp"

#include <CLI/CLI.hpp>

#include "app/CommandLineChecks.hpp"
#include "app/HelpFormat.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "app/replay/RunObserver.hpp"
#include "menus/CityLocks.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameFiles.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"
#include "profile/SaveSlot.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Nothing shows the driver's frames: the renderer draws only one that a picture is asked of.
constexpr FrameDrawing kUnseen = FrameDrawing::Skip;
// Longer than any time limit with every resume offer taken, and than the way through the menu
// with its three seconds of loading: a run past it is stuck.
constexpr int kMaxRunFrames = 60 * 60 * 5;
// An endless run has no time limit: its traffic ends it well within this.
constexpr int kMaxEndlessRunFrames = 60 * 60 * 40;
// From the game-over screen back to the menu: a scene load and a panel opening.
constexpr int kMaxReturnFrames = 60 * 10;
constexpr const char* kNickName = "Autopilot";

std::string Flag(const char* flag, int value) {
    return std::string{"--"} + flag + " " + std::to_string(value);
}

std::string RangeError(const char* flag, const char* plural, int value, int count) {
    return std::string{"--"} + flag + " " + std::to_string(value) + " is out of range: valid " +
           plural + " are 0 to " + std::to_string(count - 1);
}

}  // namespace

void AddAutoplayOptions(CLI::App& app, AutoplayOptions& options) {
    const char* group = help_group::kDriver;
    app.add_flag("--autoplay", options.enabled,
                 "The automatic driver plays from the menu (with --headless) and prints a "
                 "JSON line per run")
        ->group(group);
    app.add_option("--city", options.city, "The city to drive in, from 0")
        ->check(DecimalDigits(true))
        ->type_name("N")
        ->group(group);
    app.add_option("--level", options.level, "The level, from 0")
        ->check(DecimalDigits(true))
        ->type_name("N")
        ->group(group);
    app.add_option("--car", options.car, "The car, from 0")
        ->check(DecimalDigits(true))
        ->type_name("N")
        ->group(group);
    app.add_option("--style", options.style, "clean (no siren) or fast (siren on)")
        ->check(CLI::IsMember({"clean", "fast"}))
        ->type_name("STYLE")
        ->group(group);
    app.add_option("--runs", options.runs, "N runs in a row, with PLAY AGAIN")
        ->check(AtLeastOne())
        ->type_name("N")
        ->group(group);
    app.add_flag("--unlock-all", options.unlockAll,
                 "Open every city and the levels up to the chosen one first")
        ->group(group);
    app.add_flag("--endless", options.endless,
                 "Endless runs, from GAME MODE (the road of --city, the garage's car)")
        ->group(group);
}

std::string CheckAutoplayOptions(const AutoplayOptions& options) {
    const Missions& missions = Missions::IM();
    const int cars = GameShop::IS().mMaxCarNo;
    if (options.city < 0 || options.city >= missions.TotalCities) {
        return RangeError("city", "cities", options.city, missions.TotalCities);
    }
    if (options.level < 0 || options.level >= missions.TotalLevels) {
        return RangeError("level", "levels", options.level, missions.TotalLevels);
    }
    if (options.car < 0 || options.car >= cars) return RangeError("car", "cars", options.car, cars);
    return {};
}

// The profile as the menu will load it: the slot of the stored login mode, or the guest slot
// that PrepareAutoplay is about to choose.
void LoadProfileForAutoplay() {
    Missions::IM().InitMissions();
    GameShop& shop = GameShop::IS();
    shop.InitShop();
    if (!stored::kLoginMode.IsStored()) ReadSlot(shop, kGuestSlot);
}

std::string CheckAutoplayLevelOpen(const AutoplayOptions& options,
                                   const std::filesystem::path& dataFolder) {
    if (options.unlockAll) return {};
    // Read and closed again unchanged; a folder with no saves yet holds a new profile. Anything
    // but a file there (a link, even one that loops) is left to the store's own start, which
    // says so once and moves it aside.
    std::error_code error;
    const bool saved = std::filesystem::is_regular_file(
        std::filesystem::symlink_status(dataFolder / game_file::kStore, error));
    if (saved) PlayerPrefs::Open(dataFolder);
    LoadProfileForAutoplay();
    if (saved) PlayerPrefs::Close();
    const GameShop& shop = GameShop::IS();
    const int city = options.city;
    // The menu applies the free rule as it starts, before the player sees the cities.
    if (!citylocks::CityOpen(shop, city) && !citylocks::EarnsNextCity(shop, city - 1)) {
        return Flag("city", city) + " is locked: it opens for " +
               std::to_string(shop.CityPrice[static_cast<std::size_t>(city)]) +
               " diamonds in the store, or for free once " + Flag("city", city - 1) +
               " has every time trial won and " + std::to_string(citylocks::kStarsToOpenNextCity) +
               " of its 30 stars (--unlock-all opens every city)";
    }
    if (!citylocks::LevelOpen(shop, city, options.level)) {
        return Flag("city", city) + " " + Flag("level", options.level) +
               " is locked: it opens once a mission of " + Flag("level", options.level - 1) +
               " is won (--unlock-all opens the levels up to it)";
    }
    return {};
}

void PrepareAutoplay(const AutoplayOptions& options) {
    // From the sign-in screen the driver presses the guest button and types its name itself;
    // started past it, it is signed in as the guest button does, unless this data folder has
    // signed in before.
    if (!options.fromSignIn) {
        if (!stored::kLoginMode.IsStored()) stored::kLoginMode.Write(stored::kLoginGuest);
        if (!stored::kPlayerNickName.IsStored()) stored::kPlayerNickName.Write(kNickName);
    }
    LoadProfileForAutoplay();
    GameShop& shop = GameShop::IS();
    if (options.unlockAll) {
        // Every city as if bought, and the time trial of each level before the chosen one won
        // where no mission of it is: just what the map asks before it lets the level be played.
        // The chosen level's own stars and the wallet stay as they were.
        for (std::int32_t& price : shop.CityPrice)
            price = 0;
        for (int level = 0; level < options.level; ++level) {
            if (!citylocks::AnyMissionWon(shop, options.city, level)) {
                shop.CityLevelMissionCompleted(options.city, level, 0) = 1;
            }
        }
    }
    // The car is left as the profile has it: the driver steps to its own in the garage.
    // Into the slot the menu will read: with no login mode yet, the guest button's.
    if (stored::kLoginMode.IsStored()) {
        shop.Save();
    } else {
        WriteSlot(shop, kGuestSlot);
    }
    if (options.fromQuickStart || options.endless) {
        shop.mGameLoc = options.city;
        shop.curLevel = options.level;
    }
}

AutoplayLoop::AutoplayLoop(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                           const RunObserver& observer, const std::atomic<bool>& interrupted)
    : engine_(engine), options_(options), observer_(observer), interrupted_(interrupted) {
    auto* ui = engine.GetSystem<UiSystem>();
    if (!ui) {
        Debug::LogError("autoplay: the interface is missing");
        exitCode_ = 1;
        stage_ = Stage::Done;
        return;
    }
    driver_ = std::make_unique<Autopilot>(
        input, *ui, options.style == "fast" ? DriveStyle::Fast : DriveStyle::Clean,
        Autopilot::Goal{options.city, options.level, options.car, options.endless});
    BeginRun();
}

AutoplayLoop::~AutoplayLoop() = default;

void AutoplayLoop::BeginRun() {
    if (runNo_ > 0) driver_->PlayAgain();
    resultsBefore_ = observer_.resultCount();
    frames_ = 0;
    stage_ = Stage::Run;
}

bool AutoplayLoop::StageDone() const {
    return stage_ == Stage::Run ? observer_.resultCount() != resultsBefore_
                                : driver_->phase() == Autopilot::Phase::BackInMenu;
}

void AutoplayLoop::NextStage() {
    if (stage_ == Stage::Run && ++runNo_ < options_.runs) {
        BeginRun();
    } else if (stage_ == Stage::Run) {
        // As a player leaves a run: the game-over screen's main button, to the city map after a
        // win.
        driver_->ReturnToMenu();
        frames_ = 0;
        stage_ = Stage::Return;
    } else {
        stage_ = Stage::Quit;
    }
}

bool AutoplayLoop::Drive() {
    if (interrupted_.load() || engine_.finished()) return false;
    driver_->Step();
    if (driver_->phase() == Autopilot::Phase::OutOfCoins) {
        Debug::LogError("autoplay: too few coins to resume; the run cannot go on");
        return false;
    }
    if (driver_->phase() == Autopilot::Phase::Stuck) {
        Debug::LogError("autoplay: the menu does not lead to ", Flag("city", options_.city), " ",
                        Flag("level", options_.level));
        return false;
    }
    const bool run = stage_ == Stage::Run;
    const int maxFrames =
        run ? (options_.endless ? kMaxEndlessRunFrames : kMaxRunFrames) : kMaxReturnFrames;
    if (frames_ > maxFrames) {
        Debug::LogError("autoplay: ", run ? "the run" : "the way back to the menu",
                        " took more than ", maxFrames, " frames");
        return false;
    }
    engine_.RunFrame(kFrame, kUnseen);
    ++frames_;
    return true;
}

bool AutoplayLoop::Step() {
    switch (stage_) {
        case Stage::Run:
        case Stage::Return:
            if (StageDone()) {
                NextStage();
            } else if (!Drive()) {
                exitCode_ = 1;
                stage_ = Stage::Quit;
            }
            return true;
        case Stage::Quit:
            Application::Quit();
            engine_.RunFrame(kFrame, kUnseen);  // quit hooks run, the store is written
            stage_ = Stage::Done;
            return false;
        case Stage::Done:
            break;
    }
    return false;
}

}  // namespace rd
