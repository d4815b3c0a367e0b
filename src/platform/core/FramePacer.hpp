// FramePacer: the fixed clock of game frames, and the loop that draws as often as it can.
#pragma once

#include <functional>

namespace rd {

class Engine;

// The game's rules count motion per frame, so a game frame is always the same span of game
// time; drawing speed only decides how many of them one drawn frame shows.
inline constexpr double kGameFrameSeconds = 1.0 / 60.0;
// When drawing falls behind, at most this many game frames run per drawn frame; beyond it the
// game slows down instead of spiralling into ever longer catch-ups.
inline constexpr int kMaxGameFramesPerDraw = 4;

// Where the paced loop reads the time and sleeps: the steady clock in the window loop, a
// settable one in tests (so the loop is tested by frame counts, never by timing).
class PaceClock {
  public:
    virtual ~PaceClock() = default;
    virtual double Now() = 0;                     // seconds, from any fixed start
    virtual void SleepUntil(double seconds) = 0;  // returns at once when that time is past
};

// Created by the loop that paces an engine, lives as long as that loop.
class FramePacer {
  public:
    // Game frames due by now (0 to kMaxGameFramesPerDraw). The first call starts the clock
    // and owes one frame.
    int FramesDue(double now);
    // When the next game frame falls due.
    double nextDue() const { return due_; }

  private:
    bool started_ = false;
    double due_ = 0;
};

// One pass of the paced loop: sleeps (never spins) until a game frame is due, calls
// beforeFrames once (the window's events), then runs the due game frames of kGameFrameSeconds
// each, calling beforeFrame ahead of each one and drawing only the last. Returns the game
// frames run (fewer when the engine finishes on the way).
int RunPacedTurn(Engine& engine, FramePacer& pacer, PaceClock& clock,
                 const std::function<void()>& beforeFrames,
                 const std::function<void()>& beforeFrame);

// The running part of a turn, for a loop that never sleeps (the browser calls it at each display
// refresh): beforeFrames once, then `due` game frames as RunPacedTurn runs them.
int RunGameFrames(Engine& engine, int due, const std::function<void()>& beforeFrames,
                  const std::function<void()>& beforeFrame);

}  // namespace rd
