// RunObserver: after every frame, the run's result lines, its trace and its recording.
#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/replay/InputCodec.hpp"
#include "app/replay/JsonLine.hpp"
#include "app/replay/Recording.hpp"
#include "app/replay/RunResult.hpp"
#include "app/replay/TraceLine.hpp"
#include "platform/core/EngineSystem.hpp"
#include "platform/core/OutputFile.hpp"

namespace rd {

class InputSystem;

// What a recording's first line says of a run about to start in `scene`: the profile's city
// and level, the screen, the clock and the whole preference store as they are now.
RecordingHeader HeaderOfStart(std::uint32_t seed, std::string scene);

struct ObserverOptions {
    std::uint32_t seed = 0;
    std::filesystem::path tracePath;   // empty: no trace
    std::filesystem::path recordPath;  // empty: no recording
    bool checkTrace = false;           // work out the trace's check values even unwritten
    // The recording's header without the profile's car and settings, which are read once the
    // first frame has opened the profile. Its prefs and clock are the state before frame 1.
    RecordingHeader header;
    std::optional<int> car;  // the automatic driver's car, which its clicks will choose
    // Each result line as it comes; stdout for the automatic driver and replays.
    std::function<void(const std::string&)> onResult;
    // Keep every result line for results(): a replay compares them with the recorded ones.
    // Otherwise none is kept once handed on, so thousands of runs in a row use no more memory.
    bool keepResults = false;
};

// Added to the engine after every other system, so that its EndFrame sees the finished frame.
// Files are written through a buffer, flushed about once a second, and renamed into place at
// the end.
class RunObserver final : public EngineSystem {
  public:
    // A failure saying which file could not be opened for writing.
    static Result<std::unique_ptr<RunObserver>> Open(ObserverOptions options);
    ~RunObserver() override;
    RunObserver(const RunObserver&) = delete;
    RunObserver& operator=(const RunObserver&) = delete;

    void EndFrame() override;
    void Quit() override;

    // How many runs have ended, every result line so far (with keepResults), and the trace
    // check value of the last frame.
    int resultCount() const { return resultCount_; }
    const std::vector<std::string>& results() const { return results_; }
    std::uint32_t lastTraceHash() const { return lastTraceHash_; }
    // Writes the end line and puts the files in place; false (logged, naming the file) when a
    // write failed. A file is only in place once complete.
    bool Finish();

  private:
    explicit RunObserver(ObserverOptions options);
    void WriteHeader();
    void WriteFrame(const std::vector<std::string>& frameResults);
    bool Write(OutputFile* file, std::string_view line);
    void Failed(const OutputFile& file);  // logs the first failure, naming the file

    ObserverOptions options_;
    std::unique_ptr<OutputFile> trace_;
    std::unique_ptr<OutputFile> record_;
    TraceLine traceLine_;
    RunResultWatcher watcher_;
    std::vector<std::string> results_;
    int resultCount_ = 0;
    std::uint32_t lastTraceHash_ = 0;
    InputWriter input_;
    const InputSystem* inputSystem_ = nullptr;  // found at the first frame, lives as long
    JsonLine frameLine_;
    int frames_ = 0;
    double lastDt_ = -1;
    int screenWidth_ = 0;
    int screenHeight_ = 0;
    bool writeFailed_ = false;
    bool finished_ = false;
};

}  // namespace rd
