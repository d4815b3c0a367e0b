// ReplayRun: plays a recording back headless and checks that it comes out the same.
#pragma once

#include <atomic>
#include <filesystem>
#include <string>

#include "app/replay/Recording.hpp"

namespace rd {

class Engine;
class ReplayInput;
class RunObserver;

// Prepares the shared state a recorded run started from, before the engine's first frame:
// the preference store's keys, the profile's city and level, the screen size and the clock.
void RestoreRecordedStart(const RecordingHeader& header);

// Runs the recorded frames with their frame times through `input`, the last one as the
// quitting frame, with `observer` installed in `engine` and checking the trace. Empty when the
// replay gave the recorded result lines and trace check values; otherwise one line saying how
// it diverged and at which frame the traces first differ.
std::string RunReplay(Engine& engine, ReplayInput& input, const RunObserver& observer,
                      const Recording& recording, const std::atomic<bool>& interrupted);

}  // namespace rd
