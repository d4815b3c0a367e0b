// RunObserver: builds the frame's trace line once and feeds it to the trace and the recording.
#include "app/replay/RunObserver.hpp"

#include "platform/clock/Clock.hpp"
#include "platform/core/Application.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/InputSystem.hpp"
#include "platform/store/PlayerPrefs.hpp"
#include "profile/GameShop.hpp"

namespace rd {

namespace {

// Turns each finished frame into up to three outputs: a result line when a run has just ended, a
// trace line, and a recording line with the frame's input and the trace line's hash. Open creates
// the files, then EndFrame does the per-frame work, building the trace text once for both the
// trace file and the hash. A recording gets its header at the first frame and its end line from
// Finish. Quit and the destructor both call Finish, and finished_ lets just the first call write.
constexpr int kFlushEveryFrames = 60;

// No file (and no failure) when the path is empty: that output was not asked for.
Result<std::unique_ptr<OutputFile>> OpenForWriting(const std::filesystem::path& path) {
    // A null pointer counts as success, and later checks of trace_ and record_ read it as output
    // switched off.
    if (path.empty()) return Result<std::unique_ptr<OutputFile>>::Success(nullptr);
    return OutputFile::Create(path);
}

std::string Hex(std::uint32_t value) {
    // Padded to eight digits, so 255 gives "000000ff".
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

}  // namespace

RecordingHeader HeaderOfStart(std::uint32_t seed, std::string scene) {
    RecordingHeader header;
    header.seed = seed;
    header.city = GameShop::IS().mGameLoc;
    header.level = GameShop::IS().curLevel;
    header.scene = std::move(scene);
    header.screenWidth = Screen::width();
    header.screenHeight = Screen::height();
    header.clock = Clock::Now();
    header.prefs = PlayerPrefs::Entries();
    return header;
}

Result<std::unique_ptr<RunObserver>> RunObserver::Open(ObserverOptions options) {
    using Opened = Result<std::unique_ptr<RunObserver>>;
    std::unique_ptr<RunObserver> observer{new RunObserver(std::move(options))};
    auto trace = OpenForWriting(observer->options_.tracePath);
    if (!trace) return Opened::Failure(trace.error());
    observer->trace_ = std::move(trace).value();
    auto record = OpenForWriting(observer->options_.recordPath);
    if (!record) return Opened::Failure(record.error());
    observer->record_ = std::move(record).value();
    return Opened::Success(std::move(observer));
}

// options_ is declared before watcher_, so the seed is read from the filled member; the parameter
// has been moved from by then.
RunObserver::RunObserver(ObserverOptions options)
    : options_(std::move(options)), watcher_(options_.seed) {}

RunObserver::~RunObserver() {
    Finish();
}

void RunObserver::EndFrame() {
    if (finished_) return;
    ++frames_;
    std::vector<std::string> frameResults;
    if (std::optional<std::string> result = watcher_.Step()) {
        ++resultCount_;
        if (options_.onResult) options_.onResult(*result);
        if (options_.keepResults) results_.push_back(*result);
        // Moved last, since the callback and results_ above still need the text.
        if (record_) frameResults.push_back(std::move(*result));
    }
    if (!trace_ && !record_ && !options_.checkTrace) return;
    const std::string_view trace = traceLine_.Build();
    // Set before WriteFrame, which stores this value as the frame's "h".
    if (record_ || options_.checkTrace) lastTraceHash_ = TraceHash(trace);
    if (trace_) Write(trace_.get(), trace);
    if (record_) {
        // Has to come before the first WriteFrame, because it also sets the screen size that
        // frames are compared with.
        if (frames_ == 1) WriteHeader();
        WriteFrame(frameResults);
    }
    if (frames_ % kFlushEveryFrames == 0) {
        for (OutputFile* file : {trace_.get(), record_.get()}) {
            if (file && !file->Flush()) Failed(*file);
        }
    }
}

void RunObserver::Quit() {
    Finish();
}

void RunObserver::WriteHeader() {
    RecordingHeader header = options_.header;
    const GameShop& shop = GameShop::IS();
    header.car = options_.car.value_or(shop.CarSel);
    header.isSenser = shop.isSenser;
    header.isAuto = shop.isAuto;
    // The size from the starting header, not the present one, so a resize during frame 1 still
    // shows up in that frame's line.
    screenWidth_ = header.screenWidth;
    screenHeight_ = header.screenHeight;
    Write(record_.get(), HeaderLine(header));
}

void RunObserver::WriteFrame(const std::vector<std::string>& frameResults) {
    JsonLine& line = frameLine_;
    line.Clear();
    line.BeginObject();
    line.Key("f").Value(frames_);
    const double dt = Time::unscaledDeltaTimeAsDouble();
    // Written only on a change: 0.016, 0.016, 0.02 puts a dt in the first and third lines. lastDt_
    // starts at -1, so frame 1 has one.
    if (dt != lastDt_) line.Key("dt").Value(dt);
    lastDt_ = dt;
    if (Screen::width() != screenWidth_ || Screen::height() != screenHeight_) {
        screenWidth_ = Screen::width();
        screenHeight_ = Screen::height();
        line.Key("screen").BeginArray().Value(screenWidth_).Value(screenHeight_).EndArray();
    }
    if (!inputSystem_) inputSystem_ = Engine::current().GetSystem<InputSystem>();
    if (inputSystem_) input_.Write(line, inputSystem_->frame());
    line.Key("h").Value(Hex(lastTraceHash_));
    if (!frameResults.empty()) {
        line.Key("results").BeginArray();
        for (const std::string& result : frameResults)
            line.Raw(result);
        line.EndArray();
    }
    line.EndObject();
    Write(record_.get(), line.text());
}

bool RunObserver::Write(OutputFile* file, std::string_view line) {
    if (file->Write(line) && file->Write("\n")) return true;
    Failed(*file);
    return false;
}

void RunObserver::Failed(const OutputFile& file) {
    // One failure is logged; writeFailed_ then stays set and makes Finish return false.
    if (!writeFailed_) Debug::LogError("RunObserver: ", file.error());
    writeFailed_ = true;
}

bool RunObserver::Finish() {
    if (finished_) return !writeFailed_;
    finished_ = true;
    if (record_) {
        // With no frame run, EndFrame has not written the header, so the recording gets it here,
        // ahead of its end line.
        if (frames_ == 0) WriteHeader();
        Write(record_.get(), EndLine(frames_));
    }
    for (std::unique_ptr<OutputFile>* file : {&trace_, &record_}) {
        if (*file && !(*file)->Commit()) Failed(**file);
        file->reset();
    }
    return !writeFailed_;
}

}  // namespace rd
