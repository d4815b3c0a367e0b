// RunModes: a pass of the window's loop, of the headless one, of the driver's and of a replay.
#include "app/RunModes.hpp"

#include <cstdio>
#include <thread>

#include "app/WindowLoop.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"

namespace rd {

namespace {

constexpr double kHeadlessFrame = 1.0 / 60.0;

}  // namespace

bool WindowMode::Step() {
    if (engine_.finished()) return false;
    window_.Turn(engine_, interrupted_, wait_);
    if (!engine_.finished()) return true;
    window_.KeepPlacement();
    return false;
}

bool HeadlessMode::Step() {
    using Clock = std::chrono::steady_clock;
    if (engine_.finished()) return false;
    if (interrupted_.load() || (frames_ > 0 && frame_ >= frames_)) Application::Quit();
    engine_.RunFrame(kHeadlessFrame, FrameDrawing::Skip);  // no window shows it
    ++frame_;
    if (frames_ > 0) return !engine_.finished();
    const int fps = Application::targetFrameRate() > 0 ? Application::targetFrameRate() : 60;
    next_ += std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
    const auto now = Clock::now();
    if (next_ > now) {
        std::this_thread::sleep_until(next_);
    } else {
        next_ = now;  // fell behind: do not try to catch up in a burst
    }
    return !engine_.finished();
}

bool ReplayMode::Step() {
    if (loop_.Step()) return true;
    if (!loop_.problem().empty())
        std::fprintf(stderr, "rescue-drive: %s\n", loop_.problem().c_str());
    return false;
}

}  // namespace rd
