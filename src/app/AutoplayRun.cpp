// AutoplayRun: guest sign-in, the profile set-up, the frame loop of the driver, result lines.
#include "app/AutoplayRun.hpp"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <ostream>

#include "app/autopilot/Autopilot.hpp"
#include "gameplay/GamePlayUI.hpp"
#include "gameplay/Player.hpp"
#include "gameplay/RunState.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UiSystem.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"
#include "scenes/QuickStartScene.hpp"

namespace rd {

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Longer than any time limit with every resume offer taken: a run past it is stuck.
constexpr int kMaxRunFrames = 60 * 60 * 5;

std::string RangeError(const char* flag, const char* plural, int value, int count) {
    return std::string{"--"} + flag + " " + std::to_string(value) + " is out of range: valid " +
           plural + " are 0 to " + std::to_string(count - 1);
}

// The result line of a finished run, from the game-over screen and the profile it left.
std::string ResultLine(const AutoplayOptions& options, std::uint32_t seed, bool usedSiren,
                       int frames) {
    GamePlayUI* run = nullptr;
    if (GameObject* canvas = GameObject::Find("GamePlayCanvas")) {
        run = canvas->GetComponent<GamePlayUI>();
    }
    const bool won = run && run->GameOverText && run->GameOverText->text() == "You Won";
    const GameShop& shop = GameShop::IS();
    std::string stars;
    for (int mission = 0; mission < 3; ++mission) {
        const bool inGrid = options.city < shop.CityLevelMissionCompleted.GetLength(0) &&
                            options.level < shop.CityLevelMissionCompleted.GetLength(1);
        const int star =
            inGrid ? shop.CityLevelMissionCompleted(options.city, options.level, mission) : 0;
        stars += (mission ? "," : "") + std::to_string(star);
    }
    char line[512];
    std::snprintf(line, sizeof line,
                  "{\"result\":\"%s\",\"city\":%d,\"level\":%d,\"car\":%d,\"seed\":%u,"
                  "\"distance\":%.1f,\"time_left\":%.1f,\"crashes\":%d,\"siren\":%s,"
                  "\"stars\":[%s],\"coins\":%d,\"diamonds\":%d,\"fuel\":%d,\"frames\":%d}",
                  won ? "won" : "lost", options.city, options.level, options.car, seed,
                  static_cast<double>(M::mDistance),
                  static_cast<double>(run ? std::max(0.0f, run->TimeValue) : 0.0f),
                  Player::CrashNumber, usedSiren ? "true" : "false", stars.c_str(),
                  shop.mTotalCoins, shop.mTotalDiamonds, shop.mTotalFuel, frames);
    return line;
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
        ->check(CLI::PositiveNumber);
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

int RunAutoplay(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                std::uint32_t seed, std::ostream& out, const std::atomic<bool>& interrupted) {
    auto* ui = engine.GetSystem<UiSystem>();
    if (!ui || !SceneManager::IsRegistered(kQuickStartScene)) {
        Debug::LogError("autoplay: the quick-start menu or the interface is missing");
        return 1;
    }
    // Signed in as the guest button does, unless this data folder has signed in before.
    if (!PlayerPrefs::HasKey("LoginMode")) PlayerPrefs::SetString("LoginMode", "Guest");
    if (!PlayerPrefs::HasKey("PlayerNickName")) {
        PlayerPrefs::SetString("PlayerNickName", "Autopilot");
    }
    SceneManager::LoadScene(kQuickStartScene);
    engine.RunFrame(kFrame);  // the menu's start reads the profile
    GameShop& shop = GameShop::IS();
    shop.mGameLoc = options.city;  // the city map and level list would set these
    shop.curLevel = options.level;

    Autopilot driver(input, *ui, options.style == "fast" ? DriveStyle::Fast : DriveStyle::Clean,
                     options.car);
    int exitCode = 0;
    for (int runNo = 0; runNo < options.runs && exitCode == 0; ++runNo) {
        if (runNo > 0) driver.PlayAgain();
        int frames = 0;
        bool left = runNo == 0;  // the previous game-over screen is gone
        bool started = false;
        for (;;) {
            if (interrupted.load() || engine.finished()) {
                exitCode = 1;
                break;
            }
            driver.Step();
            const Autopilot::Phase phase = driver.phase();
            if (phase != Autopilot::Phase::GameOver) left = true;
            if (left && phase == Autopilot::Phase::GameOver && !driver.tapping()) {
                out << ResultLine(options, seed, driver.usedSiren(), frames) << std::endl;
                break;
            }
            if (phase == Autopilot::Phase::OutOfCoins) {
                Debug::LogError("autoplay: too few coins to resume; the run cannot go on");
                exitCode = 1;
                break;
            }
            if (phase != Autopilot::Phase::Menu) started = true;
            if (started && ++frames > kMaxRunFrames) {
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
