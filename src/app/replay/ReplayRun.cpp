// ReplayRun: the recorded start, the frame loop fed from the recording, and the comparison.
#include "app/replay/ReplayRun.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

#include "app/replay/ReplayInput.hpp"
#include "app/replay/RunObserver.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// Result lines are compared as JSON values, not as text.
bool SameResults(const std::vector<std::string>& recorded, const std::vector<std::string>& now) {
    if (recorded.size() != now.size()) return false;
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        if (nlohmann::json::parse(recorded[i], nullptr, false) !=
            nlohmann::json::parse(now[i], nullptr, false)) {
            return false;
        }
    }
    return true;
}

}  // namespace

void RestoreRecordedStart(const RecordingHeader& header) {
    PlayerPrefs::DeleteAll();
    for (const auto& entry : header.prefs) {
        const std::string& key = entry.first;
        if (const auto* number = std::get_if<std::int32_t>(&entry.second)) {
            PlayerPrefs::SetInt(key, *number);
        } else if (const auto* real = std::get_if<float>(&entry.second)) {
            PlayerPrefs::SetFloat(key, *real);
        } else {
            PlayerPrefs::SetString(key, std::get<std::string>(entry.second));
        }
    }
    GameShop& shop = GameShop::IS();
    shop.mGameLoc = header.city;
    shop.curLevel = header.level;
    // The modes stood so in memory when the recording began, before any scene loaded them.
    shop.isSenser = header.isSenser;
    shop.isAuto = header.isAuto;
    Screen::SetSize(header.screenWidth, header.screenHeight);
    // Nothing in a run reads the clock more finely than the recording keeps it: it stands
    // at the recorded start for the whole replay.
    Clock::SetOffsetSeconds(0);
    Clock::Freeze(header.clock);
}

ReplayLoop::ReplayLoop(Engine& engine, ReplayInput& input, const RunObserver& observer,
                       const Recording& recording, const std::atomic<bool>& interrupted)
    : engine_(engine),
      input_(input),
      observer_(observer),
      recording_(recording),
      interrupted_(interrupted) {}

bool ReplayLoop::Step() {
    if (done_) return false;
    const int frames = static_cast<int>(recording_.frames.size());
    if (next_ >= frames || engine_.finished()) {
        problem_ = Verdict();
        done_ = true;
        return false;
    }
    if (interrupted_.load()) {
        problem_ = "the replay was interrupted at frame " + std::to_string(next_ + 1);
        done_ = true;
        return false;
    }
    const RecordedFrame& frame = recording_.frames[static_cast<std::size_t>(next_)];
    if (frame.screen) Screen::SetSize(frame.screen->first, frame.screen->second);
    input_.SetNext(frame.input);
    if (next_ == frames - 1) Application::Quit();  // as the recorded run's last frame was
    // Nothing shows a replay: the renderer draws only a frame that a picture is asked of.
    engine_.RunFrame(frame.dt, FrameDrawing::Skip);
    recordedResults_.insert(recordedResults_.end(), frame.results.begin(), frame.results.end());
    ++next_;
    if (!firstDifference_ && frame.traceHash && *frame.traceHash != observer_.lastTraceHash()) {
        firstDifference_ = next_;
    }
    return true;
}

std::string ReplayLoop::Verdict() const {
    const int frames = static_cast<int>(recording_.frames.size());
    const bool quitEarly = Time::frameCount() < frames;
    const bool sameResults = SameResults(recordedResults_, observer_.results());
    if (!firstDifference_ && !quitEarly && sameResults) return {};
    std::string problem = "the replay diverged from the recording";
    if (!sameResults) problem += ": its results differ";
    if (quitEarly) {
        problem += ": the game quit at frame " + std::to_string(Time::frameCount()) + " of " +
                   std::to_string(frames);
    }
    problem += firstDifference_
                   ? "; the traces first differ at frame " + std::to_string(firstDifference_)
                   : std::string{"; the traces of all frames agree"};
    return problem;
}

}  // namespace rd
