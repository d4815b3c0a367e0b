// AutoplayRun: the --autoplay options and the loop that lets the automatic driver play runs.
#pragma once

#include <atomic>
#include <filesystem>
#include <memory>
#include <string>

namespace CLI {
class App;
}

namespace rd {

class Autopilot;
class Engine;
class RunObserver;
class ScriptedInput;

struct AutoplayOptions {
    bool enabled = false;
    int city = 0;
    int level = 0;
    int car = 0;
    std::string style = "clean";  // clean: never the siren; fast: siren on
    int runs = 1;
    bool unlockAll = false;  // open every city and the levels up to the chosen one first
    bool endless = false;    // endless runs, started by ENDLESS on the game-mode screen
    // The quick-start menu has no city map: the city and level are set for it before it starts.
    bool fromQuickStart = false;
    bool fromSignIn = false;  // the driver signs in itself, with the guest button
};

void AddAutoplayOptions(CLI::App& app, AutoplayOptions& options);
// Empty when the city, level and car exist, else one line naming the valid range.
std::string CheckAutoplayOptions(const AutoplayOptions& options);

// Before the data folder is opened for the run: empty when the chosen city and level are open
// to the profile the menu will load from dataFolder (or --unlock-all opens them), else one line
// naming what opens them. Writes nothing.
std::string CheckAutoplayLevelOpen(const AutoplayOptions& options,
                                   const std::filesystem::path& dataFolder);

// Before the first frame: signs in as a guest, unless the data folder has signed in before;
// with --unlock-all opens the cities and levels, and saves the profile for the menu to load.
// The car is chosen later, in the garage, by the driver.
void PrepareAutoplay(const AutoplayOptions& options);

// Lets the driver play options.runs runs through the real screens of an engine whose input is
// `input` and whose menu scene is loading, from the menu to the level and back to the menu
// after the last run, a frame a Step; the observer reports each finished run. Step returns
// false once the quitting frame has run; exitCode() is then 0 when every run was driven to its
// end, 1 when the driver got stuck or was interrupted.
class AutoplayLoop {
  public:
    AutoplayLoop(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                 const RunObserver& observer, const std::atomic<bool>& interrupted);
    ~AutoplayLoop();
    AutoplayLoop(const AutoplayLoop&) = delete;
    AutoplayLoop& operator=(const AutoplayLoop&) = delete;

    bool Step();
    int exitCode() const { return exitCode_; }

  private:
    // A run until its result, the way back to the menu, the quitting frame.
    enum class Stage { Run, Return, Quit, Done };

    void BeginRun();
    bool StageDone() const;
    void NextStage();
    // One frame of the driver's; false (logged) when it is stuck or interrupted.
    bool Drive();

    Engine& engine_;
    const AutoplayOptions& options_;
    const RunObserver& observer_;
    const std::atomic<bool>& interrupted_;
    std::unique_ptr<Autopilot> driver_;
    Stage stage_ = Stage::Run;
    int runNo_ = 0;
    int resultsBefore_ = 0;
    int frames_ = 0;  // of the stage
    int exitCode_ = 0;
};

}  // namespace rd
