// Program: the command line and the frame loop behind main().
#pragma once

#include <functional>

namespace rd {

// Parses the command line, sets up the log and the data folder, registers the scenes and runs
// frames until the game quits. Returns the process exit code: 0, or 2 for a bad command line.
int RunProgram(int argc, const char* const* argv, const std::function<void()>& registerScenes);

}  // namespace rd
