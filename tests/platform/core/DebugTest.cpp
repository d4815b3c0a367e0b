// Tests for Debug: formatting, level filtering, the capture cap, the log file and its rotation.
#include "platform/core/Debug.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace rd {
namespace {

namespace fs = std::filesystem;

// Exercises the static Debug logger from outside: a test logs some lines, then reads them back
// from the in-memory capture, from stderr or from a log file in a temporary folder. The levels,
// the capture and the open file belong to Debug itself and outlive a test, so the fixture resets
// them before and after each one, and a test then sets just the levels it depends on. Small
// streamable types supply arguments, and two helpers turn a log file back into lines.
struct Vec2 {
    int x;
    int y;
};
std::ostream& operator<<(std::ostream& stream, const Vec2& v) {
    return stream << "Vec(" << v.x << "," << v.y << ")";
}

// Counts how often it is formatted, to prove filtered lines are never formatted.
struct CountsFormatting {
    // A pointer, because the stream operator receives a const object and still has to raise the
    // caller's counter.
    int* count;
};
std::ostream& operator<<(std::ostream& stream, const CountsFormatting& counted) {
    ++*counted.count;
    return stream << "counted";
}

// The underlying type is a byte, which a stream would print as a character; the formatting test
// expects the number 5.
enum class Gear : std::uint8_t { Reverse = 0, Fifth = 5 };
enum Plain { kPlainSeven = 7 };

// Binary mode keeps line endings as written. A file that can't be opened gives an empty string, so
// a caller sees a failed comparison and not an exception.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// getline drops the newline, and a final newline adds no empty entry: "a\nb\n" gives two lines.
// The size is therefore the number of log lines.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class DebugTest : public testing::Test {
  protected:
    // mkdtemp replaces the X characters in place, so the pattern has to be a writable string, and
    // it holds the real folder name afterwards. If that fails, the assertion keeps the test body
    // from running.
    void SetUp() override {
        Reset();
        std::string pattern = testing::TempDir() + "debugtest-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    // Reset closes the log file before its folder is deleted. The error_code overload keeps a
    // failed deletion from throwing out of the teardown.
    void TearDown() override {
        Reset();
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // The file level set here also decides what the capture keeps, so after a reset lines from
    // Info upwards are captured, while stderr takes warnings and errors.
    static void Reset() {
        Debug::CloseLogFile();
        Debug::SetStderrLevel(LogLevel::Warning);
        Debug::SetFileLevel(LogLevel::Info);
        Debug::ClearCapture();
    }
    // Any count other than one comes back as a message such as "0 lines captured", so a failed
    // comparison shows what happened and an empty list is never indexed.
    static std::string OnlyCapturedText() {
        const auto lines = Debug::CapturedLines();
        if (lines.size() == 1) return lines.front().text;
        return std::to_string(lines.size()) + " lines captured";
    }

    fs::path folder_;
};

TEST_F(DebugTest, FormatsEachKindOfArgument) {
    // Typed as const char* so that it takes the same route as a C string; the expected text is
    // "(null)".
    const char* nullText = nullptr;
    // Larger than its text, so the output has to stop at the terminator and not run to the end of
    // the array.
    char buffer[16] = "buffer";
    const std::string text = "string";
    struct Case {
        std::function<void()> log;
        std::string expected;
    };
    // Several rows guard one trap each: 0.1f must not show the digits it gains when widened to
    // double, negative zero keeps its sign, and 8-bit integers print as numbers. The empty call
    // must still produce one line, since no line at all would read "0 lines captured".
    const Case cases[] = {
        {[] { Debug::Log(1.5f); }, "1.5"},
        {[] { Debug::Log(0.1f); }, "0.1"},
        {[] { Debug::Log(0.1); }, "0.1"},
        {[] { Debug::Log(1e21); }, "1e+21"},
        {[] { Debug::Log(-0.0f); }, "-0"},
        {[] { Debug::Log(true, " ", false); }, "True False"},
        {[] { Debug::Log('x', 'y'); }, "xy"},
        {[] { Debug::Log(-42, " ", 0u); }, "-42 0"},
        {[] { Debug::Log(std::numeric_limits<std::uint64_t>::max()); }, "18446744073709551615"},
        {[] { Debug::Log(std::numeric_limits<std::int64_t>::min()); }, "-9223372036854775808"},
        {[] { Debug::Log(std::int8_t{-5}, " ", std::uint8_t{200}); }, "-5 200"},
        {[] { Debug::Log(Gear::Fifth, " ", kPlainSeven); }, "5 7"},
        {[] {
             Debug::Log(Vec2{1, -2});
         },
         "Vec(1,-2)"},
        {[&] { Debug::Log(text, " ", std::string_view("view"), " ", buffer); },
         "string view buffer"},
        {[&] { Debug::Log("ptr ", nullText); }, "ptr (null)"},
        {[] { Debug::Log("speed ", 12.25, " km/h"); }, "speed 12.25 km/h"},
        {[] { Debug::Log(); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Debug::ClearCapture();
        c.log();
        EXPECT_EQ(OnlyCapturedText(), c.expected);
    }
}

TEST_F(DebugTest, LevelsFilterStderrAndCaptureSeparately) {
    struct Case {
        LogLevel stderrLevel;
        LogLevel fileLevel;
        bool infoOnStderr, warningOnStderr, errorOnStderr;
        bool infoCaptured, warningCaptured, errorCaptured;
    };
    // A destination takes a line whose level is at or above its own threshold, and Off takes none.
    // In the last row "beta" is captured, because the file level is Warning, but stays off stderr,
    // which starts at Error.
    const Case cases[] = {
        {LogLevel::Warning, LogLevel::Info, false, true, true, true, true, true},  // defaults
        {LogLevel::Off, LogLevel::Error, false, false, false, false, false, true},
        {LogLevel::Info, LogLevel::Off, true, true, true, false, false, false},
        {LogLevel::Error, LogLevel::Warning, false, false, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stderr " << static_cast<int>(c.stderrLevel) << ", file "
                                        << static_cast<int>(c.fileLevel));
        Debug::SetStderrLevel(c.stderrLevel);
        Debug::SetFileLevel(c.fileLevel);
        Debug::ClearCapture();
        // The redirect has to end within the same pass through GetCapturedStderr, since googletest
        // allows one stderr capture at a time.
        testing::internal::CaptureStderr();
        Debug::Log("alpha");
        Debug::LogWarning("beta");
        Debug::LogError("gamma");
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("[info] alpha\n") != std::string::npos, c.infoOnStderr);
        EXPECT_EQ(err.find("[warning] beta\n") != std::string::npos, c.warningOnStderr);
        EXPECT_EQ(err.find("[error] gamma\n") != std::string::npos, c.errorOnStderr);
        EXPECT_EQ(Debug::Captured("alpha"), c.infoCaptured);
        EXPECT_EQ(Debug::Captured("beta"), c.warningCaptured);
        EXPECT_EQ(Debug::Captured("gamma"), c.errorCaptured);
        // A level is active when at least one destination wants it. In the second row Info is
        // wanted by neither, so IsActive must be false, while Error is active through the file
        // level alone.
        EXPECT_EQ(Debug::IsActive(LogLevel::Info), c.infoOnStderr || c.infoCaptured);
        EXPECT_EQ(Debug::IsActive(LogLevel::Warning), c.warningOnStderr || c.warningCaptured);
        EXPECT_EQ(Debug::IsActive(LogLevel::Error), c.errorOnStderr || c.errorCaptured);
        EXPECT_FALSE(Debug::IsActive(LogLevel::Off));
    }
}

TEST_F(DebugTest, CaptureKeepsBareTextAndLevel) {
    Debug::SetStderrLevel(LogLevel::Off);
    Debug::Log("one");
    Debug::LogWarning("two");
    Debug::LogError("three");
    const auto lines = Debug::CapturedLines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0].level, LogLevel::Info);
    EXPECT_EQ(lines[0].text, "one");
    EXPECT_EQ(lines[1].level, LogLevel::Warning);
    EXPECT_EQ(lines[1].text, "two");
    EXPECT_EQ(lines[2].level, LogLevel::Error);
    EXPECT_EQ(lines[2].text, "three");
    // Captured matches any part of a line: "hre" lies inside "three".
    EXPECT_TRUE(Debug::Captured("hre"));
    EXPECT_FALSE(Debug::Captured("four"));
    Debug::ClearCapture();
    EXPECT_TRUE(Debug::CapturedLines().empty());
}

TEST_F(DebugTest, CaptureKeepsOnlyTheNewestLines) {
    const std::size_t extra = 25;
    for (std::size_t i = 0; i < Debug::kCaptureLimit + extra; ++i)
        Debug::Log("line ", i);
    const auto lines = Debug::CapturedLines();
    ASSERT_EQ(lines.size(), Debug::kCaptureLimit);
    EXPECT_EQ(lines.front().text, "line " + std::to_string(extra));
    EXPECT_EQ(lines.back().text, "line " + std::to_string(Debug::kCaptureLimit + extra - 1));
}

TEST_F(DebugTest, FilteredLinesAreNeverFormatted) {
    int count = 0;
    const CountsFormatting counted{&count};
    Debug::SetStderrLevel(LogLevel::Off);
    Debug::SetFileLevel(LogLevel::Off);
    Debug::Log(counted);
    Debug::LogWarning(counted);
    Debug::LogError(counted);
    EXPECT_EQ(count, 0);

    // Info is still below both thresholds, so the count stays 0. The warning then has one taker,
    // as stderr remains Off, and is formatted exactly once.
    Debug::SetFileLevel(LogLevel::Warning);
    Debug::Log(counted);
    EXPECT_EQ(count, 0);
    Debug::LogWarning(counted);
    EXPECT_EQ(count, 1);
    EXPECT_TRUE(Debug::Captured("counted"));
}

TEST_F(DebugTest, FileGetsPrefixedLinesAndAppendsAcrossOpens) {
    Debug::SetStderrLevel(LogLevel::Off);
    Debug::SetFileLevel(LogLevel::Info);
    // Neither folder exists yet, so opening the log has to create both levels.
    const fs::path nested = folder_ / "data" / "logs";
    ASSERT_TRUE(Debug::OpenLogFile(nested));
    Debug::Log("hello ", 3);
    Debug::LogWarning("careful");
    // Closing and reopening the same folder must keep the first two lines; a truncating open would
    // leave just the error.
    Debug::CloseLogFile();
    ASSERT_TRUE(Debug::OpenLogFile(nested));
    Debug::LogError("broken");
    Debug::Flush();
    EXPECT_EQ(ReadFile(nested / Debug::kLogFileName),
              "[info] hello 3\n[warning] careful\n[error] broken\n");
}

TEST_F(DebugTest, WarningsReachTheFileWithoutAnExplicitFlush) {
    Debug::SetStderrLevel(LogLevel::Off);
    ASSERT_TRUE(Debug::OpenLogFile(folder_));
    // The file is read with no Flush or close in between, so LogWarning itself has to push the
    // line out.
    Debug::LogWarning("right away");
    EXPECT_NE(ReadFile(folder_ / Debug::kLogFileName).find("[warning] right away\n"),
              std::string::npos);
}

TEST_F(DebugTest, RotationKeepsTwoOlderFilesWithinTheCap) {
    Debug::SetStderrLevel(LogLevel::Off);
    const std::uintmax_t cap = 1000;
    ASSERT_TRUE(Debug::OpenLogFile(folder_, cap));
    const int lineCount = 500;  // about 12 KB: many rotations
    for (int i = 0; i < lineCount; ++i)
        Debug::Log("frame ", i, " position 12.5");
    Debug::Flush();

    const fs::path current = folder_ / Debug::kLogFileName;
    const fs::path older[] = {folder_ / "rescue-drive.log.1", folder_ / "rescue-drive.log.2"};
    EXPECT_FALSE(fs::exists(folder_ / "rescue-drive.log.3"));
    std::vector<std::string> all;  // oldest file first
    // From the oldest file to the newest, so that the collected lines come out in the order they
    // were logged.
    for (const fs::path& path : {older[1], older[0], current}) {
        SCOPED_TRACE(path.string());
        ASSERT_TRUE(fs::exists(path));
        EXPECT_LE(fs::file_size(path), cap);
        EXPECT_GT(fs::file_size(path), 0u);
        for (const std::string& line : SplitLines(ReadFile(path)))
            all.push_back(line);
    }
    // The three files together hold the newest lines in order, with none lost at a rotation.
    ASSERT_FALSE(all.empty());
    // If 80 lines survive, the first must be frame 420 and the rest must run without a gap to 499.
    // A line lost at a rotation would shift the numbers and fail the comparison.
    const int first = lineCount - static_cast<int>(all.size());
    for (std::size_t i = 0; i < all.size(); ++i) {
        ASSERT_EQ(all[i],
                  "[info] frame " + std::to_string(first + static_cast<int>(i)) + " position 12.5");
    }
    EXPECT_GT(fs::file_size(older[0]) + fs::file_size(older[1]), cap);  // no eager rotation
}

TEST_F(DebugTest, OpenFailureIsLoggedAndLoggingCarriesOn) {
    const fs::path notAFolder = folder_ / "plain-file";
    // The temporary stream closes at the end of this statement, so a plain file already stands
    // where OpenLogFile needs a folder.
    std::ofstream(notAFolder) << "x";
    Debug::SetStderrLevel(LogLevel::Off);
    EXPECT_FALSE(Debug::OpenLogFile(notAFolder));
    EXPECT_TRUE(Debug::Captured("plain-file"));
    Debug::Log("still here");
    Debug::Flush();
    EXPECT_TRUE(Debug::Captured("still here"));
}

TEST_F(DebugTest, LinesFromTwoThreadsAllArriveIntact) {
    Debug::SetStderrLevel(LogLevel::Off);
    ASSERT_TRUE(Debug::OpenLogFile(folder_));
    const int perThread = 2000;
    auto worker = [](int id) {
        for (int i = 0; i < perThread; ++i)
            Debug::Log("thread ", id, " line ", i);
    };
    // The second worker runs on the test's own thread, so the two compete for the logger. The join
    // has to come before any reading, or lines could still be arriving.
    std::thread other(worker, 1);
    worker(0);
    other.join();
    Debug::Flush();

    std::vector<int> next(2, 0);  // each thread's lines must appear in its own order
    const auto lines = Debug::CapturedLines();
    // All 4000 lines are expected in the capture, so kCaptureLimit must not fall below that.
    ASSERT_EQ(lines.size(), 2u * perThread);
    for (const auto& line : lines) {
        // The threads may interleave freely, but each keeps its own counter. Text that doesn't
        // begin with "thread 1 " is taken as thread 0, and the full comparison below then rejects
        // a torn line.
        const int id = line.text.rfind("thread 1 ", 0) == 0 ? 1 : 0;
        ASSERT_EQ(line.text, "thread " + std::to_string(id) + " line " + std::to_string(next[id]));
        ++next[id];
    }
    EXPECT_EQ(SplitLines(ReadFile(folder_ / Debug::kLogFileName)).size(), 2u * perThread);
}

}  // namespace
}  // namespace rd
