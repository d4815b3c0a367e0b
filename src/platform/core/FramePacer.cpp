// FramePacer: counting due game frames on the fixed clock, and one turn of the paced loop.
#include "platform/core/FramePacer.hpp"

#include <cmath>

#include "platform/core/Engine.hpp"

namespace rd {

int FramePacer::FramesDue(double now) {
    if (!started_) {
        started_ = true;
        due_ = now;
    }
    if (now < due_) return 0;
    // A little slack, so that clocks stepping in exact fractions of a second do not lose a
    // frame to rounding.
    const double owed = std::floor((now - due_) / kGameFrameSeconds + 1e-6) + 1;
    if (owed > kMaxGameFramesPerDraw) {
        due_ = now + kGameFrameSeconds;  // the backlog is dropped: the game slows down
        return kMaxGameFramesPerDraw;
    }
    due_ += owed * kGameFrameSeconds;
    return static_cast<int>(owed);
}

int RunPacedTurn(Engine& engine, FramePacer& pacer, PaceClock& clock,
                 const std::function<void()>& beforeFrames,
                 const std::function<void()>& beforeFrame) {
    int due = pacer.FramesDue(clock.Now());
    while (due == 0) {
        clock.SleepUntil(pacer.nextDue());
        due = pacer.FramesDue(clock.Now());
    }
    return RunGameFrames(engine, due, beforeFrames, beforeFrame);
}

int RunGameFrames(Engine& engine, int due, const std::function<void()>& beforeFrames,
                  const std::function<void()>& beforeFrame) {
    if (beforeFrames) beforeFrames();
    int ran = 0;
    while (ran < due && !engine.finished()) {
        if (beforeFrame) beforeFrame();
        ++ran;
        engine.RunFrame(kGameFrameSeconds, ran == due ? FrameDrawing::Draw : FrameDrawing::Skip);
    }
    return ran;
}

}  // namespace rd
