// RunModes: the ways the program runs its frames, a pass at a time, for a loop the desktop or
// the browser drives.
#pragma once

#include <atomic>
#include <chrono>

#include "app/AutoplayRun.hpp"
#include "app/replay/ReplayRun.hpp"

namespace rd {

class Engine;
class WindowLoop;

// Step runs one pass and says whether more follow; `interrupted` (a signal) ends every mode at
// the end of its frame.
class RunMode {
  public:
    virtual ~RunMode() = default;
    virtual bool Step() = 0;
    virtual int exitCode() const { return 0; }  // once Step has said no more
};

// The game in its window, or drawn offscreen for a picture. A loop the browser drives calls
// it at each display refresh and it never sleeps; the desktop's waits for the next frame. The
// window's placement is kept as the last frame ends.
class WindowMode final : public RunMode {
  public:
    WindowMode(WindowLoop& window, Engine& engine, const std::atomic<bool>& interrupted, bool wait)
        : window_(window), engine_(engine), interrupted_(interrupted), wait_(wait) {}
    bool Step() override;

  private:
    WindowLoop& window_;
    Engine& engine_;
    const std::atomic<bool>& interrupted_;
    bool wait_;
};

// Frames of exactly 1/60 s with no window, as fast as the machine allows when a frame count
// is given, else paced to the target rate by sleeping.
class HeadlessMode final : public RunMode {
  public:
    HeadlessMode(Engine& engine, int frames, const std::atomic<bool>& interrupted)
        : engine_(engine), frames_(frames), interrupted_(interrupted) {}
    bool Step() override;

  private:
    Engine& engine_;
    int frames_;  // 0: until the game quits
    const std::atomic<bool>& interrupted_;
    int frame_ = 1;
    std::chrono::steady_clock::time_point next_ = std::chrono::steady_clock::now();
};

// The automatic driver at the wheel; exit code 1 when a run was not driven to its end.
class AutoplayMode final : public RunMode {
  public:
    AutoplayMode(Engine& engine, ScriptedInput& input, const AutoplayOptions& options,
                 const RunObserver& observer, const std::atomic<bool>& interrupted)
        : loop_(engine, input, options, observer, interrupted) {}
    bool Step() override { return loop_.Step(); }
    int exitCode() const override { return loop_.exitCode(); }

  private:
    AutoplayLoop loop_;
};

// A recording played back; a replay that came out otherwise says how on stderr, exit code 1.
class ReplayMode final : public RunMode {
  public:
    ReplayMode(Engine& engine, ReplayInput& input, const RunObserver& observer,
               const Recording& recording, const std::atomic<bool>& interrupted)
        : loop_(engine, input, observer, recording, interrupted) {}
    bool Step() override;
    int exitCode() const override { return loop_.problem().empty() ? 0 : 1; }

  private:
    ReplayLoop loop_;
};

}  // namespace rd
