// AutoplayRun: the --autoplay options and the loop that lets the automatic driver play runs.
#pragma once

#include <atomic>
#include <string>

namespace CLI {
class App;
}

namespace rd {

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
};

void AddAutoplayOptions(CLI::App& app, AutoplayOptions& options);
// Empty when the city, level and car exist, else one line naming the valid range.
std::string CheckAutoplayOptions(const AutoplayOptions& options);

// Before the first frame: signs in as a guest, unless the data folder has signed in before,
// and chooses the city and level as the menus would.
void PrepareAutoplay(const AutoplayOptions& options);

// Lets the driver play options.runs runs through the real screens of an engine whose input is
// `input` and whose menu scene is loading; the observer reports each finished run. Returns the
// exit code: 0 when every run was driven to its end, 1 when the driver got stuck or was
// interrupted.
int RunAutoplay(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                const RunObserver& observer, const std::atomic<bool>& interrupted);

}  // namespace rd
