// Recording: a run as its seed, its starting profile and each frame's input and frame time.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Result.hpp"
#include "platform/input/InputState.hpp"
#include "platform/store/PrefValue.hpp"

namespace rd {

inline constexpr int kRecordingVersion = 1;

// The first line of a recording: what the run started from.
struct RecordingHeader {
    int version = kRecordingVersion;
    std::uint32_t seed = 0;
    int city = 0;  // the profile's current city and level, which only the menus change
    int level = 0;
    int car = 0;
    bool isSenser = false;
    bool isAuto = false;
    std::string scene;
    int screenWidth = 1280;
    int screenHeight = 720;
    std::uint64_t clock = 0;  // the game clock's reading at the start, in ticks
    std::string driver;       // "clean" or "fast" for the automatic driver, else empty
    std::vector<std::pair<std::string, PrefValue>> prefs;  // the whole store, sorted by key
};

struct RecordedFrame {
    double dt = 0;
    std::optional<std::pair<int, int>> screen;  // the window was resized before this frame
    InputState input;                           // the devices' state as the frame read it
    std::optional<std::uint32_t> traceHash;     // of the frame's trace line
    std::vector<std::string> results;           // result lines of runs that ended in it
};

struct Recording {
    RecordingHeader header;
    std::vector<RecordedFrame> frames;  // frames[0] is frame 1
};

// What a recording may hold: a day of driving is a few MiB, and a frame's line a few hundred
// bytes (the header, with the whole preference store, some tens of KiB).
inline constexpr std::uintmax_t kMaxRecordingBytes = 64u << 20;
inline constexpr std::size_t kMaxRecordingLineBytes = 1u << 20;
inline constexpr int kMaxRecordedScreen = 16384;  // pixels, either way
inline constexpr double kMaxRecordedFrameTime = 1.0;

// The whole file, checked line by line: ReadRecordingFile, then ParseRecording. A failure names
// the file (and line) when it is not a regular file, is too large, is not a recording, is of
// another version, is malformed, holds a value out of its range or is cut short.
Result<Recording> ReadRecording(const std::filesystem::path& path);
// The file's bytes: refused when it is not a regular file (a pipe, a device, a folder) or is
// larger than kMaxRecordingBytes.
Result<std::string> ReadRecordingFile(const std::filesystem::path& path);
// A recording's text; `path` only names it in a failure.
Result<Recording> ParseRecording(std::string_view bytes, const std::filesystem::path& path);

// The header line and the end line, without newlines.
std::string HeaderLine(const RecordingHeader& header);
std::string EndLine(int frames);

// The check value of a trace line that recordings keep for every frame.
std::uint32_t TraceHash(std::string_view traceLine);

}  // namespace rd
