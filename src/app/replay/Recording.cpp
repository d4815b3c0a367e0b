// Recording: the header and end lines, and reading a whole recording back with its checks.
#include "app/replay/Recording.hpp"

#include <charconv>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/replay/InputCodec.hpp"
#include "app/replay/JsonLine.hpp"

namespace rd {

namespace {

using Json = nlohmann::json;

// Stored floats go as their bits: exact, and NaN survives.
constexpr const char* kIntType = "i";
constexpr const char* kFloatBitsType = "f";
constexpr const char* kTextType = "s";

struct LineError {
    std::string& error;
    const std::filesystem::path& path;
    int line;

    bool operator()(const std::string& reason) const {
        error = path.string() + ":" + std::to_string(line) + ": " + reason;
        return false;
    }
};

template <class T>
bool Get(const Json& object, const char* key, T& out) {
    const auto found = object.find(key);
    if (found == object.end()) return false;
    if constexpr (std::is_same_v<T, bool>) {
        if (!found->is_boolean()) return false;
    } else if constexpr (std::is_same_v<T, std::string>) {
        if (!found->is_string()) return false;
    } else {
        if (!found->is_number_integer()) return false;
    }
    out = found->get<T>();
    return true;
}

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
            parsed = std::bit_cast<float>(value.get<std::uint32_t>());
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
    if (!Get(line, "version", header.version) || header.version != kRecordingVersion) {
        return fail("a recording of version " + line["version"].dump() +
                    "; this game replays version " + std::to_string(kRecordingVersion));
    }
    const Json& screen = line.value("screen", Json::array());
    const bool ok = Get(line, "seed", header.seed) && Get(line, "city", header.city) &&
                    Get(line, "level", header.level) && Get(line, "car", header.car) &&
                    Get(line, "isSenser", header.isSenser) && Get(line, "isAuto", header.isAuto) &&
                    Get(line, "scene", header.scene) && Get(line, "clock", header.clock) &&
                    screen.is_array() && screen.size() == 2 && screen[0].is_number_integer() &&
                    screen[1].is_number_integer() && line.contains("prefs") &&
                    ReadPrefs(line["prefs"], header.prefs);
    if (!ok) return fail("the header is incomplete or malformed");
    header.screenWidth = screen[0].get<int>();
    header.screenHeight = screen[1].get<int>();
    if (line.contains("driver") && !Get(line, "driver", header.driver)) {
        return fail("\"driver\" is not text");
    }
    return true;
}

bool ReadFrame(const Json& line, int expected, InputReader& input, double& dt, RecordedFrame& frame,
               const LineError& fail) {
    int number = 0;
    if (!Get(line, "f", number) || number != expected) {
        return fail("expected frame " + std::to_string(expected));
    }
    if (const auto found = line.find("dt"); found != line.end()) {
        if (!found->is_number() || found->get<double>() < 0) return fail("\"dt\" is not a time");
        dt = found->get<double>();
    } else if (expected == 1) {
        return fail("the first frame has no \"dt\"");
    }
    frame.dt = dt;
    if (const auto found = line.find("screen"); found != line.end()) {
        if (!found->is_array() || found->size() != 2 || !(*found)[0].is_number_integer() ||
            !(*found)[1].is_number_integer()) {
            return fail("\"screen\" is not [width, height]");
        }
        frame.screen = {(*found)[0].get<int>(), (*found)[1].get<int>()};
    }
    std::string error;
    if (!input.Read(line, error)) return fail(error);
    frame.input = input.state();
    if (const auto found = line.find("h"); found != line.end()) {
        std::uint32_t hash = 0;
        const std::string text = found->is_string() ? found->get<std::string>() : "";
        const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), hash, 16);
        if (text.empty() || ec != std::errc{} || end != text.data() + text.size()) {
            return fail("\"h\" is not a hexadecimal check value");
        }
        frame.traceHash = hash;
    }
    if (const auto found = line.find("results"); found != line.end()) {
        if (!found->is_array()) return fail("\"results\" is not a list");
        for (const Json& result : *found)
            frame.results.push_back(result.dump());
    }
    return true;
}

}  // namespace

Result<Recording> ReadRecording(const std::filesystem::path& path) {
    std::string error;
    const auto refused = [&error] { return Result<Recording>::Failure(std::move(error)); };
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return Result<Recording>::Failure(path.string() + ": cannot be read");
    }
    Recording recording;
    InputReader input;
    double dt = 0;
    bool ended = false;
    int lineNumber = 0;
    std::string text;
    while (std::getline(file, text)) {
        ++lineNumber;
        const LineError fail{error, path, lineNumber};
        if (ended) {
            fail("there is more after the end line");
            return refused();
        }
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
    if (lineNumber == 0) {
        return Result<Recording>::Failure(path.string() +
                                          ":1: not a recording of a run (the file is empty)");
    }
    if (!ended) {
        LineError{error, path, lineNumber + 1}("the recording is cut short (no end line)");
        return refused();
    }
    return Result<Recording>::Success(std::move(recording));
}

std::string HeaderLine(const RecordingHeader& header) {
    JsonLine line;
    line.BeginObject();
    line.Key("version").Value(header.version);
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
            line.Value(kFloatBitsType).Value(std::uint64_t{std::bit_cast<std::uint32_t>(*real)});
        } else {
            line.Value(kTextType).Value(std::get<std::string>(value));
        }
        line.EndArray();
    }
    line.EndArray();
    line.EndObject();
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
    for (; at + 8 <= traceLine.size(); at += 8) {
        std::uint64_t word = 0;
        for (int byte = 7; byte >= 0; --byte)
            word = (word << 8) | static_cast<unsigned char>(traceLine[at + byte]);
        hash = (hash ^ word) * kPrime;
    }
    for (; at < traceLine.size(); ++at)
        hash = (hash ^ static_cast<unsigned char>(traceLine[at])) * kPrime;
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

}  // namespace rd
