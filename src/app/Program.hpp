// Program: the command line and the frame loop behind main().
#pragma once

#include <functional>
#include <memory>

namespace rd {

// Parses the command line, sets up the log and the data folder, registers the scenes and runs
// frames until the game quits: StartProgram, StepProgram until it says no more (each pass
// waiting for its frame), FinishProgram. Returns the process exit code: 0, or 2 for a bad
// command line.
int RunProgram(int argc, const char* const* argv, const std::function<void()>& registerScenes);

// The same in steps, for a frame loop that the browser drives: StartProgram does everything
// before the first frame and chooses how the frames run (the window's loop, the headless one,
// the automatic driver or a replay), StepProgram one pass of that (never sleeping) until it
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
bool StepProgram(ProgramStart& started);
// Returns the process exit code, given the loop's own (0 unless it failed; else the chosen
// mode's), and ends the run.
int FinishProgram(ProgramStart& started, int exitCode);

}  // namespace rd
