// ProgramArguments: runs the program in this process with a command line given as a list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Program.hpp"

namespace rd::test {

// How a run of the program ended and what it printed.
struct ProgramRun {
    int exitCode = -1;
    std::string out;
    std::string err;
};

// As `rescue-drive ARGS...` would run, with these scenes registered.
inline int RunProgramWith(std::vector<std::string> args,
                          const std::function<void()>& registerScenes) {
    args.insert(args.begin(), "rescue-drive");
    std::vector<const char*> argv;
    for (const auto& arg : args)
        argv.push_back(arg.c_str());
    return RunProgram(static_cast<int>(argv.size()), argv.data(), registerScenes);
}

}  // namespace rd::test
