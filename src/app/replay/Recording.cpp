// Recording: the header and end lines, and reading a whole recording back with its checks.
#include "app/replay/Recording.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <limits>
#include <nlohmann/json.hpp>

#include "app/replay/InputCodec.hpp"
#include "app/replay/JsonLine.hpp"
#include "platform/core/BitCast.hpp"
#include "profile/GameShop.hpp"
#include "profile/Missions.hpp"

namespace rd {

namespace {

using Json = nlohmann::json;

// Stored floats go as their bits: exact, and NaN survives.
constexpr const char* kIntType = "i";
constexpr const char* kFloatBitsType = "f";
// These tags are part of the file format: HeaderLine writes them and ReadPrefs matches them, so
// changing one makes existing recordings unreadable.
constexpr const char* kTextType = "s";

// Formats a refusal as path:line: reason. It always returns false, so a reader can refuse with
// "return fail(...)". It only refers to the caller's error string and path, which must outlive it.
struct LineError {
    std::string& error;
    const std::filesystem::path& path;
    int line;

    bool operator()(const std::string& reason) const {
        error = path.string() + ":" + std::to_string(line) + ": " + reason;
        return false;
    }
};

// The parser keeps whole numbers from 0 up as unsigned and negative ones as signed, so each kind
// is compared in its own type and nothing wraps. For a 32-bit unsigned T, 2^40 fails the first
// test and -5 the last. A number written with a fraction, even 1.0, is refused.
template <class T>
bool FitsIn(const Json& value) {
    constexpr auto kMost = static_cast<std::uint64_t>(std::numeric_limits<T>::max());
    if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= kMost;
    if (!value.is_number_integer()) return false;
    const auto number = value.get<std::int64_t>();
    if constexpr (std::is_signed_v<T>) {
        return number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max();
    } else {
        return number >= 0 && static_cast<std::uint64_t>(number) <= kMost;
    }
}

// False when the member is missing, of another type or out of range; `out` then keeps its old
// value, since it is assigned only after every check.
template <class T>
bool Get(const Json& object, const char* key, T& out) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) return false;
    } else {
        // A whole number that T holds: 2^40 is no 32-bit seed, -5 no tick count.
        if (!FitsIn<T>(*found)) return false;
    }
    out = found->get<T>();
    return true;
}

// A screen size as a window could have it.
bool ReadScreen(const Json& value, int& width, int& height) {
    if (!value.is_array() || value.size() != 2) return false;
    // Both sides are checked before either is stored, so a refused size leaves width and height as
    // they were.
    for (const Json& side : value) {
        if (!FitsIn<int>(side) || side.get<int>() < 1 || side.get<int>() > kMaxRecordedScreen)
            return false;
    }
    width = value[0].get<int>();
    height = value[1].get<int>();
    return true;
}

// Each entry is [key, type, value], the value's JSON type having to match the tag:
// ["volume","f",1065353216] is the float 1.0, whose bits are 0x3f800000. On failure the entries
// before the bad one stay in `prefs`.
bool ReadPrefs(const Json& list, std::vector<std::pair<std::string, PrefValue>>& prefs) {
    if (!list.is_array()) return false;
    for (const Json& entry : list) {
        if (!entry.is_array() || entry.size() != 3 || !entry[0].is_string() ||
            !entry[1].is_string()) {
            return false;
        }
        const std::string type = entry[1].get<std::string>();
        const Json& value = entry[2];
        PrefValue parsed;
        if (type == kIntType && value.is_number_integer()) {
            parsed = value.get<std::int32_t>();
        } else if (type == kFloatBitsType && value.is_number_unsigned()) {
            parsed = BitCast<float>(value.get<std::uint32_t>());
        } else if (type == kTextType && value.is_string()) {
            parsed = value.get<std::string>();
        } else {
            return false;
        }
        prefs.emplace_back(entry[0].get<std::string>(), std::move(parsed));
    }
    return true;
}

bool ReadHeader(const Json& line, RecordingHeader& header, const LineError& fail) {
    if (!line.is_object() || !line.contains("version") || !line.contains("seed")) {
        return fail("not a recording of a run (its first line has no version and seed)");
    }
    // The version is judged before the other fields, so a recording of another version is refused
    // as such and not for a field that this version reads differently.
    if (!Get(line, "version", header.version) || header.version != kRecordingVersion) {
        // The member may be of any JSON type here, so it is shown as dumped text, cut to 20
        // characters to keep the message short.
        std::string version = line["version"].dump();
        if (version.size() > 20) version = version.substr(0, 20) + "...";
        return fail("a recording of version " + version + "; this game replays version " +
                    std::to_string(kRecordingVersion));
    }
    // Each field on its own, so that the refusal names the one that is wrong.
    struct Whole {
        const char* key;
        int* value;
        int count;  // valid values are 0 to count - 1
    };
    // The limits come from the game's own totals: with 3 cities, 0 to 2 pass and 3 is refused.
    const Whole ranged[] = {{"city", &header.city, Missions::IM().TotalCities},
                            {"level", &header.level, Missions::IM().TotalLevels},
                            {"car", &header.car, GameShop::IS().mMaxCarNo}};
    for (const Whole& field : ranged) {
        if (!Get(line, field.key, *field.value) || *field.value < 0 ||
            *field.value >= field.count) {
            return fail(std::string{"\""} + field.key + "\" is not a number from 0 to " +
                        std::to_string(field.count - 1));
        }
    }
    if (!Get(line, "seed", header.seed)) return fail("\"seed\" is not a 32-bit seed");
    if (!Get(line, "clock", header.clock)) return fail("\"clock\" is not a tick count");
    for (auto [key, flag] :
         {std::pair{"isSenser", &header.isSenser}, std::pair{"isAuto", &header.isAuto}}) {
        if (!Get(line, key, *flag))
            return fail(std::string{"\""} + key + "\" is not true or false");
    }
    if (!Get(line, "scene", header.scene) || header.scene.empty()) {
        return fail("\"scene\" is not a scene name");
    }
    // A missing "screen" becomes a null value here, which ReadScreen refuses like any other that
    // is not an array.
    if (!ReadScreen(line.value("screen", Json()), header.screenWidth, header.screenHeight)) {
        return fail("\"screen\" is not [width, height] of 1 to " +
                    std::to_string(kMaxRecordedScreen));
    }
    // Indexing a const object by a key it lacks is undefined, so contains must come first.
    if (!line.contains("prefs") || !ReadPrefs(line["prefs"], header.prefs)) {
        return fail("\"prefs\" is not a list of stored preferences");
    }
    // HeaderLine leaves "driver" out when it is empty, so its absence is valid and leaves the
    // field empty.
    if (line.contains("driver") && !Get(line, "driver", header.driver)) {
        return fail("\"driver\" is not text");
    }
    return true;
}

// A frame's line holds only what changed, so `input` and `dt` carry over from the frame before.
// The frames must therefore be read in order with the same two objects.
bool ReadFrame(const Json& line, int expected, InputReader& input, double& dt, RecordedFrame& frame,
               const LineError& fail) {
    int number = 0;
    // Frame numbers run from 1 without gaps, so a lost, repeated or swapped line is caught here,
    // before its changes are applied to the wrong state.
    if (!Get(line, "f", number) || number != expected) {
        return fail("expected frame " + std::to_string(expected));
    }
    if (const auto found = line.find("dt"); found != line.end()) {
        // A frame the loop could have run: finite, above 0 and at most a second.
        const double time = found->is_number() ? found->get<double>() : 0;
        // A "dt" that is not a number was turned into 0 above, so this one test refuses it too.
        if (!(time > 0 && time <= kMaxRecordedFrameTime)) {
            return fail("\"dt\" is not a frame time above 0 and at most 1 s");
        }
        // Kept for the frames after this one: with 0.016 at frame 1 and no "dt" at frames 2 and 3,
        // all three run 0.016 s.
        dt = time;
    } else if (expected == 1) {
        return fail("the first frame has no \"dt\"");
    }
    frame.dt = dt;
    if (const auto found = line.find("screen"); found != line.end()) {
        int width = 0;
        int height = 0;
        if (!ReadScreen(*found, width, height)) {
            return fail("\"screen\" is not [width, height] of 1 to " +
                        std::to_string(kMaxRecordedScreen));
        }
        frame.screen = {width, height};
    }
    std::string error;
    if (!input.Read(line, error)) return fail(error);
    // A copy of the full state, not just the changes, so that each frame can be replayed without
    // looking back at earlier ones.
    frame.input = input.state();
    if (const auto found = line.find("h"); found != line.end()) {
        std::uint32_t hash = 0;
        // A value that is not a string becomes empty text and fails the same check as an empty
        // one.
        const std::string text = found->is_string() ? found->get<std::string>() : "";
        // "1f" gives 31. "1fz" stops short of the end, and more than 32 bits sets ec, so both are
        // refused; so is a "0x" prefix, which from_chars does not take.
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
            return fail("\"h\" is not a hexadecimal check value");
        }
        frame.traceHash = hash;
    }
    if (const auto found = line.find("results"); found != line.end()) {
        if (!found->is_array()) return fail("\"results\" is not a list");
        // Dumping again may change spacing and member order, so these texts are to be compared as
        // JSON values, not character by character.
        for (const Json& result : *found)
            frame.results.push_back(result.dump());
    }
    return true;
}

}  // namespace

Result<Recording> ReadRecording(const std::filesystem::path& path) {
    Result<std::string> bytes = ReadRecordingFile(path);
    if (!bytes) return Result<Recording>::Failure(bytes.error());
    return ParseRecording(bytes.value(), path);
}

Result<std::string> ReadRecordingFile(const std::filesystem::path& path) {
    const auto refused = [&path](const std::string& why) {
        return Result<std::string>::Failure(path.string() + ": " + why);
    };
    // Non-blocking, so that a named pipe is refused rather than waited on.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return refused(std::string{"cannot be read ("} + std::strerror(errno) + ")");
    }
    // Closes the file on every return below, the refusals included.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    // Asks about the open descriptor rather than the path, so the answer holds for the very file
    // that is read, even if the path is replaced meanwhile.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return refused("is not a regular file");
    const auto tooLarge = [&] {
        return refused("is larger than the " + std::to_string(kMaxRecordingBytes >> 20) +
                       " MiB a recording may have");
    };
    // Refused before a buffer of that size is allocated; the checks further down cover a file that
    // grows afterwards.
    if (static_cast<std::uintmax_t>(info.st_size) > kMaxRecordingBytes) return tooLarge();
    std::string bytes(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t got = 0;
    // Read to the end, not to the size seen: a file still growing stops at the cap.
    for (;;) {
        // A full buffer must grow before the next read, because a read of 0 bytes returns 0 and
        // would look like the end of the file. A 100-byte file fills its buffer, which grows to
        // 4096, and the next read then finds the end.
        if (got == bytes.size()) {
            if (bytes.size() > kMaxRecordingBytes) return tooLarge();
            bytes.resize(std::max<std::size_t>(bytes.size() * 2, 4096));
        }
        const ssize_t read = ::read(fd, bytes.data() + got, bytes.size() - got);
        // A signal arrived before any data did; the read is simply tried again.
        if (read < 0 && errno == EINTR) continue;
        if (read < 0) return refused(std::string{"cannot be read ("} + std::strerror(errno) + ")");
        if (read == 0) break;
        got += static_cast<std::size_t>(read);
    }
    // The loop tests the cap only when the buffer is full. A file seen at 40 MiB that grows to 70
    // ends inside the doubled 80 MiB buffer and is caught only here.
    if (got > kMaxRecordingBytes) return tooLarge();
    bytes.resize(got);
    return Result<std::string>::Success(std::move(bytes));
}

Result<Recording> ParseRecording(std::string_view bytes, const std::filesystem::path& path) {
    std::string error;
    // Moves the message out, so `fail` must have filled `error` before this is called.
    const auto refused = [&error] { return Result<Recording>::Failure(std::move(error)); };
    Recording recording;
    InputReader input;
    double dt = 0;
    bool ended = false;
    int lineNumber = 0;
    for (std::size_t at = 0; at < bytes.size();) {
        const std::size_t newline = bytes.find('\n', at);
        const std::size_t end = newline == std::string_view::npos ? bytes.size() : newline;
        const std::string_view text = bytes.substr(at, end - at);
        // Steps over the newline. A final newline therefore starts no further line, while a blank
        // line in between is parsed and refused as not being JSON.
        at = end + 1;
        ++lineNumber;
        const LineError fail{error, path, lineNumber};
        // Tested before parsing, so that an overlong line costs no parse.
        if (text.size() > kMaxRecordingLineBytes) {
            fail("the line is longer than the " + std::to_string(kMaxRecordingLineBytes >> 10) +
                 " KiB a recording's line may have");
            return refused();
        }
        if (ended) {
            fail("there is more after the end line");
            return refused();
        }
        // With exceptions turned off, malformed text comes back as a discarded value.
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            fail(lineNumber == 1 ? "not a recording of a run (not a JSON object)"
                                 : "not a JSON object (cut short or damaged?)");
            return refused();
        }
        if (lineNumber == 1) {
            if (!ReadHeader(line, recording.header, fail)) return refused();
        } else if (line.contains("end")) {
            int frames = -1;
            // The count shows when frames are missing just before the end line, which the
            // numbering of the frames alone cannot.
            if (!Get(line, "end", frames) || frames != static_cast<int>(recording.frames.size())) {
                fail("the end line does not count " + std::to_string(recording.frames.size()) +
                     " frames");
                return refused();
            }
            ended = true;
        } else {
            RecordedFrame frame;
            const int expected = static_cast<int>(recording.frames.size()) + 1;
            if (!ReadFrame(line, expected, input, dt, frame, fail)) return refused();
            recording.frames.push_back(std::move(frame));
        }
    }
    // An empty file never enters the loop; without this it would be reported as cut short.
    if (lineNumber == 0) {
        return Result<Recording>::Failure(path.string() +
                                          ":1: not a recording of a run (the file is empty)");
    }
    if (!ended) {
        // Names the line after the last one read, where the end line should have stood.
        LineError{error, path, lineNumber + 1}("the recording is cut short (no end line)");
        return refused();
    }
    return Result<Recording>::Success(std::move(recording));
}

// Must stay in step with ReadHeader, which requires every member written here except "driver".
std::string HeaderLine(const RecordingHeader& header) {
    JsonLine line;
    line.BeginObject();
    line.Key("version").Value(header.version);
    // The cast picks an overload: a 32-bit unsigned value converts equally well to several of
    // them, and the call would be ambiguous.
    line.Key("seed").Value(static_cast<std::uint64_t>(header.seed));
    line.Key("city").Value(header.city);
    line.Key("level").Value(header.level);
    line.Key("car").Value(header.car);
    line.Key("isSenser").Value(header.isSenser);
    line.Key("isAuto").Value(header.isAuto);
    line.Key("scene").Value(header.scene);
    if (!header.driver.empty()) line.Key("driver").Value(header.driver);
    line.Key("screen").BeginArray().Value(header.screenWidth).Value(header.screenHeight);
    line.EndArray();
    line.Key("clock").Value(header.clock);
    line.Key("prefs").BeginArray();
    for (const auto& [key, value] : header.prefs) {
        line.BeginArray().Value(key);
        if (const auto* number = std::get_if<std::int32_t>(&value)) {
            line.Value(kIntType).Value(*number);
        } else if (const auto* real = std::get_if<float>(&value)) {
            // Widened as unsigned, so the number is never negative and parses back as the unsigned
            // kind that ReadPrefs asks for.
            line.Value(kFloatBitsType).Value(std::uint64_t{BitCast<std::uint32_t>(*real)});
        } else {
            line.Value(kTextType).Value(std::get<std::string>(value));
        }
        line.EndArray();
    }
    line.EndArray();
    line.EndObject();
    // Copied out, because text() is a view into the buffer of `line`, which is gone after the
    // return.
    return std::string{line.text()};
}

std::string EndLine(int frames) {
    return "{\"end\":" + std::to_string(frames) + "}";
}

std::uint32_t TraceHash(std::string_view traceLine) {
    // FNV-1a over 8-byte words, little-endian, then folded: a few thousand bytes a frame in
    // well under a microsecond, and the same value on every build that reads the recording.
    constexpr std::uint64_t kPrime = 0x100000001b3u;
    std::uint64_t hash = 0xcbf29ce484222325u;
    std::size_t at = 0;
    // Whole words only: a line of 20 bytes gives two words here and leaves 4 bytes to the loop
    // below.
    for (; at + 8 <= traceLine.size(); at += 8) {
        // Built from the last byte down, so the result does not depend on the machine's byte
        // order: bytes 01 02 and six zeros give 0x0201. The unsigned cast keeps bytes from 0x80 up
        // from spreading their sign over the word.
        std::uint64_t word = 0;
        for (int byte = 7; byte >= 0; --byte)
            word = (word << 8) | static_cast<unsigned char>(traceLine[at + byte]);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < traceLine.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(traceLine[at])) * kPrime;
    // Multiplying carries bits only upwards, so the low half alone would never depend on the upper
    // four bytes of any word. Folding the high half in brings them into the result.
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace rd
