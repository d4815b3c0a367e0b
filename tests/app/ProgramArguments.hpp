// ProgramArguments: runs the program in this process with a command line given as a list.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "app/Program.hpp"

namespace rd::test {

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
