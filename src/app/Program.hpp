// Program: the command line and the frame loop behind main().
#pragma once

#include <functional>
#include <memory>

namespace rd {

// Parses the command line, sets up the log and the data folder, registers the scenes and runs
// frames until the game quits. Returns the process exit code: 0, or 2 for a bad command line.
int RunProgram(int argc, const char* const* argv, const std::function<void()>& registerScenes);

// The same in steps, for a frame loop that the browser drives: StartProgram does everything
// before the first frame, StepProgram one pass of the window's loop (never sleeping) until it
// returns false, FinishProgram the saving and checks after the last frame.
struct ProgramRun;
struct ProgramStart {
    ProgramStart(int code);  // NOLINT(google-explicit-constructor): the program ended early
    explicit ProgramStart(std::unique_ptr<ProgramRun> started);
    ProgramStart(ProgramStart&&) noexcept;
    ~ProgramStart();

    std::unique_ptr<ProgramRun> run;  // null when the program ended before its first frame
    int exitCode = 0;
};
ProgramStart StartProgram(int argc, const char* const* argv,
                          const std::function<void()>& registerScenes);
// Needs the window a browser always has.
bool StepProgram(ProgramStart& started);
// Returns the process exit code, given the loop's own (0 unless it failed), and ends the run.
int FinishProgram(ProgramStart& started, int exitCode);

}  // namespace rd
