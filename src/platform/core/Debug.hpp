// Debug: the engine log, fanned out to stderr, an in-memory capture for tests and a rotated file.
#pragma once

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/GameFiles.hpp"
#include "platform/core/LogLevel.hpp"

namespace rd {

namespace detail {

// The operator<< fallback streams into a scratch stream that lives in Debug.cpp, so this header
// does not need <sstream>.
using StreamWriter = void (*)(std::ostream& stream, const void* value);
void AppendStreamed(std::string& out, StreamWriter write, const void* value);

template <class Number>
void AppendNumber(std::string& out, Number number) {
    char buffer[64];  // enough for any integer and for the shortest round-trip form of a double
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, number);
    out.append(buffer, result.ptr);
}

template <class T>
void AppendArg(std::string& out, const T& arg) {
    using Plain = std::decay_t<T>;
    if constexpr (std::is_same_v<Plain, bool>) {
        out += arg ? "True" : "False";
    } else if constexpr (std::is_same_v<Plain, char>) {
        out += arg;
    } else if constexpr (std::is_same_v<Plain, const char*> || std::is_same_v<Plain, char*>) {
        // Arrays decay here too; a null pointer must not reach string_view.
        const char* text = arg;
        out += text != nullptr ? std::string_view(text) : std::string_view("(null)");
    } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
        out += std::string_view(arg);
    } else if constexpr (std::is_enum_v<T>) {
        AppendArg(out, static_cast<std::underlying_type_t<T>>(arg));
    } else if constexpr (std::is_integral_v<T>) {
        // Widened so every integer type (including the char16_t family) has a to_chars overload.
        if constexpr (std::is_signed_v<T>) {
            AppendNumber(out, static_cast<long long>(arg));
        } else {
            AppendNumber(out, static_cast<unsigned long long>(arg));
        }
    } else if constexpr (std::is_floating_point_v<T>) {
        AppendNumber(out, arg);  // shortest form that reads back to the same value
    } else {
        AppendStreamed(
            out,
            [](std::ostream& stream, const void* value) {
                stream << *static_cast<const T*>(value);
            },
            &arg);
    }
}

}  // namespace detail

class Debug {
  public:
    struct Line {
        LogLevel level;
        std::string text;
    };

    // The capture keeps only the newest lines so an hours-long run does not grow it without bound.
    static constexpr std::size_t kCaptureLimit = 10'000;
    static constexpr std::uintmax_t kDefaultMaxFileBytes = 4u << 20;
    static constexpr const char* kLogFileName = game_file::kLog;

    // For lines written every frame, so they never flood the log.
    template <class... Args>
    static void LogDebug(const Args&... args) {
        Write(LogLevel::Debug, args...);
    }
    template <class... Args>
    static void Log(const Args&... args) {
        Write(LogLevel::Info, args...);
    }
    template <class... Args>
    static void LogWarning(const Args&... args) {
        Write(LogLevel::Warning, args...);
    }
    template <class... Args>
    static void LogError(const Args&... args) {
        Write(LogLevel::Error, args...);
    }

    // Would a line of this level reach any sink? Log* checks this before formatting anything.
    static bool IsActive(LogLevel level);
    static void SetStderrLevel(LogLevel level);  // default Warning
    static void SetFileLevel(LogLevel level);    // default Info; governs the capture and the file
    static LogLevel StderrLevel();
    static LogLevel FileLevel();

    static std::vector<Line> CapturedLines();
    static bool Captured(std::string_view text);  // does any captured line contain text?
    static void ClearCapture();

    // Opens (appending to) folder/rescue-drive.log, creating the folder if needed. When a line
    // would push the file past maxBytes it is renamed to .1 (and .1 to .2) and a fresh file
    // begins. On failure the error is logged and logging carries on without a file.
    static bool OpenLogFile(const std::filesystem::path& folder,
                            std::uintmax_t maxBytes = kDefaultMaxFileBytes);
    static void CloseLogFile();
    static void Flush();  // called by the engine at the end of every frame

  private:
    template <class... Args>
    static void Write(LogLevel level, const Args&... args) {
        if (!IsActive(level)) return;
        std::string text;
        (detail::AppendArg(text, args), ...);
        Emit(level, text);
    }

    static void Emit(LogLevel level, const std::string& text);
};

}  // namespace rd
