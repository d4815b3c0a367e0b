// AutoplayRun: guest sign-in, the profile set-up and the frame loop of the automatic driver.
#include "app/AutoplayRun.hpp"

#include <CLI/CLI.hpp>

#include "app/CommandLineChecks.hpp"
#include "app/autopilot/Autopilot.hpp"
#include "app/replay/RunObserver.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"

namespace rd {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Longer than any time limit with every resume offer taken: a run past it is stuck.
constexpr int kMaxRunFrames = 60 * 60 * 5;

std::string RangeError(const char* flag, const char* plural, int value, int count) {
    return std::string{"--"} + flag + " " + std::to_string(value) + " is out of range: valid " +
           plural + " are 0 to " + std::to_string(count - 1);
}

}  // namespace

void AddAutoplayOptions(CLI::App& app, AutoplayOptions& options) {
    app.add_flag("--autoplay", options.enabled,
                 "Let the automatic driver play from the quick-start menu (with --headless)");
    app.add_option("--city", options.city, "Autoplay: the city, from 0");
    app.add_option("--level", options.level, "Autoplay: the level, from 0");
    app.add_option("--car", options.car, "Autoplay: the car, from 0");
    app.add_option("--style", options.style, "Autoplay: clean (no siren) or fast (siren on)")
        ->check(CLI::IsMember({"clean", "fast"}));
    app.add_option("--runs", options.runs, "Autoplay: runs in a row, with play again")
        ->check(AtLeastOne());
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

void PrepareAutoplay(const AutoplayOptions& options) {
    // The driver starts on the quick-start menu, past the sign-in screen: signed in as the
    // guest button does, unless this data folder has signed in before. (From the sign-in
    // screen it presses the guest button itself.)
    if (!PlayerPrefs::HasKey("LoginMode")) PlayerPrefs::SetString("LoginMode", "Guest");
    if (!PlayerPrefs::HasKey("PlayerNickName")) {
        PlayerPrefs::SetString("PlayerNickName", "Autopilot");
    }
    GameShop& shop = GameShop::IS();
    shop.mGameLoc = options.city;  // the city map and level list would set these
    shop.curLevel = options.level;
}

int RunAutoplay(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                const RunObserver& observer, const std::atomic<bool>& interrupted) {
    auto* ui = engine.GetSystem<UiSystem>();
    if (!ui) {
        Debug::LogError("autoplay: the interface is missing");
        return 1;
    }
    Autopilot driver(input, *ui, options.style == "fast" ? DriveStyle::Fast : DriveStyle::Clean,
                     options.car);
    int exitCode = 0;
    for (int runNo = 0; runNo < options.runs && exitCode == 0; ++runNo) {
        if (runNo > 0) driver.PlayAgain();
        const int resultsBefore = observer.resultCount();
        for (int frames = 0; observer.resultCount() == resultsBefore; ++frames) {
            if (interrupted.load() || engine.finished()) {
                exitCode = 1;
                break;
            }
            driver.Step();
            if (driver.phase() == Autopilot::Phase::OutOfCoins) {
                Debug::LogError("autoplay: too few coins to resume; the run cannot go on");
                exitCode = 1;
                break;
            }
            if (frames > kMaxRunFrames) {
                Debug::LogError("autoplay: the run did not end within ", kMaxRunFrames, " frames");
                exitCode = 1;
                break;
            }
            engine.RunFrame(kFrame);
        }
    }
    Application::Quit();
    engine.RunFrame(kFrame);  // quit hooks run, the store is written
    return exitCode;
}

}  // namespace rd
