// Debug: the sinks behind the engine log: stderr, the capture and the size-capped log file.
#include "platform/core/Debug.hpp"

#include <fcntl.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <sstream>
#include <system_error>

namespace rd {

namespace detail {

void AppendStreamed(std::string& out, StreamWriter write, const void* value) {
    std::ostringstream stream;
    write(stream, value);
    out += stream.view();
}

}  // namespace detail

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

struct LogState {
    std::atomic<LogLevel> stderrLevel{LogLevel::Warning};
    std::atomic<LogLevel> fileLevel{LogLevel::Info};
    // Guards everything below: a worker thread may log while the main thread does.
    std::mutex mutex;
    std::deque<Debug::Line> capture;
    std::unique_ptr<std::FILE, FileCloser> file;
    std::filesystem::path filePath;
    std::uintmax_t fileBytes = 0;
    std::uintmax_t maxFileBytes = Debug::kDefaultMaxFileBytes;
};

// Never destroyed, so objects torn down at exit can still log. A C stdio file is flushed by
// exit() on its own, so leaking it loses nothing.
LogState& State() {
    static LogState* state = new LogState;
    return *state;
}

std::string_view Prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Debug:
            return "[debug] ";
        case LogLevel::Info:
            return "[info] ";
        case LogLevel::Warning:
            return "[warning] ";
        case LogLevel::Error:
            return "[error] ";
        case LogLevel::Off:
            break;
    }
    return "[off] ";
}

bool Passes(LogLevel level, LogLevel threshold) {
    return level != LogLevel::Off && threshold != LogLevel::Off && level >= threshold;
}

std::filesystem::path Numbered(const std::filesystem::path& path, int number) {
    std::filesystem::path numbered = path;
    numbered += '.';
    numbered += std::to_string(number);
    return numbered;
}

// Problems inside the sinks cannot go through Emit (the mutex is held), so they go to stderr.
void ReportSinkProblem(const std::string& message) {
    std::fprintf(stderr, "%s%s\n", Prefix(LogLevel::Error).data(), message.c_str());
}

// Caller holds the mutex. Shifts log -> .1 -> .2 (the old .2 is dropped) and starts a new file.
void RotateLocked(LogState& state) {
    state.file.reset();
    std::error_code error;
    std::filesystem::remove(Numbered(state.filePath, 2), error);
    if (std::filesystem::exists(Numbered(state.filePath, 1), error)) {
        std::filesystem::rename(Numbered(state.filePath, 1), Numbered(state.filePath, 2), error);
    }
    std::filesystem::rename(state.filePath, Numbered(state.filePath, 1), error);
    if (error) {
        // The file is truncated below anyway: a bounded disk matters more than old lines.
        ReportSinkProblem("log rotation could not rename " + state.filePath.string() + ": " +
                          error.message());
    }
    std::string why;
    state.file.reset(OpenGameStream(state.filePath, O_WRONLY | O_CREAT | O_TRUNC, "wb", why));
    state.fileBytes = 0;
    if (!state.file) {
        ReportSinkProblem("log file " + state.filePath.string() + " could not be reopened: " + why);
    }
}

void WriteFileLocked(LogState& state, LogLevel level, const std::string& text) {
    const std::string_view prefix = Prefix(level);
    const std::uintmax_t lineBytes = prefix.size() + text.size() + 1;
    if (state.fileBytes > 0 && state.fileBytes + lineBytes > state.maxFileBytes) {
        RotateLocked(state);
        if (!state.file) return;
    }
    std::FILE* file = state.file.get();
    std::fwrite(prefix.data(), 1, prefix.size(), file);
    std::fwrite(text.data(), 1, text.size(), file);
    std::fputc('\n', file);
    state.fileBytes += lineBytes;
    // A crash right after a warning or error must not lose it in the buffer.
    if (level >= LogLevel::Warning) std::fflush(file);
}

}  // namespace

bool Debug::IsActive(LogLevel level) {
    const LogState& state = State();
    return Passes(level, state.stderrLevel.load()) || Passes(level, state.fileLevel.load());
}

void Debug::SetStderrLevel(LogLevel level) {
    State().stderrLevel.store(level);
}

void Debug::SetFileLevel(LogLevel level) {
    State().fileLevel.store(level);
}

LogLevel Debug::StderrLevel() {
    return State().stderrLevel.load();
}

LogLevel Debug::FileLevel() {
    return State().fileLevel.load();
}

void Debug::Emit(LogLevel level, const std::string& text) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (Passes(level, state.stderrLevel.load())) {
        const std::string_view prefix = Prefix(level);
        std::fwrite(prefix.data(), 1, prefix.size(), stderr);
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (Passes(level, state.fileLevel.load())) {
        if (state.capture.size() >= kCaptureLimit) state.capture.pop_front();
        state.capture.push_back(Line{level, text});
        if (state.file) WriteFileLocked(state, level, text);
    }
}

std::vector<Debug::Line> Debug::CapturedLines() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    return {state.capture.begin(), state.capture.end()};
}

bool Debug::Captured(std::string_view text) {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    for (const Line& line : state.capture) {
        if (line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

void Debug::ClearCapture() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.capture.clear();
}

bool Debug::OpenLogFile(const std::filesystem::path& folder, std::uintmax_t maxBytes) {
    LogState& state = State();
    std::string failure;
    {
        const std::lock_guard lock(state.mutex);
        state.file.reset();
        state.filePath = folder / kLogFileName;
        state.maxFileBytes = maxBytes;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            failure = "could not create log folder " + folder.string() + ": " + error.message();
        } else {
            std::string why;
            state.file.reset(
                OpenGameStream(state.filePath, O_WRONLY | O_CREAT | O_APPEND, "ab", why));
            if (!state.file) {
                failure = "could not open log file " + state.filePath.string() + ": " + why;
            } else {
                // Appending: the size cap counts what earlier runs left in the file.
                const std::uintmax_t existing = std::filesystem::file_size(state.filePath, error);
                state.fileBytes = error ? 0 : existing;
            }
        }
    }
    if (failure.empty()) return true;
    LogError(failure);
    return false;
}

void Debug::CloseLogFile() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    state.file.reset();
    state.fileBytes = 0;
}

void Debug::Flush() {
    LogState& state = State();
    const std::lock_guard lock(state.mutex);
    if (state.file) std::fflush(state.file.get());
    std::fflush(stderr);
}

}  // namespace rd
