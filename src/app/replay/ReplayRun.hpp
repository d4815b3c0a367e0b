// ReplayRun: plays a recording back headless and checks that it comes out the same.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>
#include <vector>

#include "app/replay/Recording.hpp"

namespace rd {

class Engine;
class ReplayInput;
class RunObserver;

// Prepares the shared state a recorded run started from, before the engine's first frame:
// the preference store's keys, the profile's city and level, the screen size and the clock.
void RestoreRecordedStart(const RecordingHeader& header);

// Runs the recorded frames with their frame times through `input`, one a Step, the last one as
// the quitting frame, with `observer` installed in `engine` and checking the trace. Step
// returns false when the replay has ended; problem() is then empty when the replay gave the
// recorded result lines and trace check values, otherwise one line saying how it diverged and
// at which frame the traces first differ.
class ReplayLoop {
  public:
    ReplayLoop(Engine& engine, ReplayInput& input, const RunObserver& observer,
               const Recording& recording, const std::atomic<bool>& interrupted);

    bool Step();
    const std::string& problem() const { return problem_; }

  private:
    std::string Verdict() const;

    Engine& engine_;
    ReplayInput& input_;
    const RunObserver& observer_;
    const Recording& recording_;
    const std::atomic<bool>& interrupted_;
    int next_ = 0;             // the recorded frame to run next
    int firstDifference_ = 0;  // 0: none
    std::vector<std::string> recordedResults_;
    std::string problem_;
    bool done_ = false;
};

}  // namespace rd
