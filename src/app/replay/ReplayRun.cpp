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

std::string RunReplay(Engine& engine, ReplayInput& input, const RunObserver& observer,
                      const Recording& recording, const std::atomic<bool>& interrupted) {
    const int frames = static_cast<int>(recording.frames.size());
    int firstDifference = 0;  // 0: none
    std::vector<std::string> recordedResults;
    for (int i = 0; i < frames && !engine.finished(); ++i) {
        if (interrupted.load())
            return "the replay was interrupted at frame " + std::to_string(i + 1);
        const RecordedFrame& frame = recording.frames[static_cast<std::size_t>(i)];
        if (frame.screen) Screen::SetSize(frame.screen->first, frame.screen->second);
        input.SetNext(frame.input);
        if (i == frames - 1) Application::Quit();  // as the recorded run's last frame was
        // Nothing shows a replay: the renderer draws only a frame that a picture is asked of.
        engine.RunFrame(frame.dt, FrameDrawing::Skip);
        recordedResults.insert(recordedResults.end(), frame.results.begin(), frame.results.end());
        if (!firstDifference && frame.traceHash && *frame.traceHash != observer.lastTraceHash()) {
            firstDifference = i + 1;
        }
    }
    const bool quitEarly = Time::frameCount() < frames;
    const bool sameResults = SameResults(recordedResults, observer.results());
    if (!firstDifference && !quitEarly && sameResults) return {};
    std::string problem = "the replay diverged from the recording";
    if (!sameResults) problem += ": its results differ";
    if (quitEarly) {
        problem += ": the game quit at frame " + std::to_string(Time::frameCount()) + " of " +
                   std::to_string(frames);
    }
    problem += firstDifference
                   ? "; the traces first differ at frame " + std::to_string(firstDifference)
                   : std::string{"; the traces of all frames agree"};
    return problem;
}

}  // namespace rd
