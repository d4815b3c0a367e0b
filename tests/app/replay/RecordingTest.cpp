// Recording: a well-formed file reads back whole; anything else is refused naming its line.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <bit>
#include <cmath>
#include <string>

#include "StoreTestSupport.hpp"
#include "app/replay/Recording.hpp"

namespace rd::test {
namespace {

// Builds recordings as text, writes them to a temporary folder and reads them with ReadRecording.
// A recording is a header line, one line for each frame numbered from 1, and an end line that
// gives the frame count. The sample header and frames make up a whole file that must read back
// complete; the other tests damage that text or swap the file for something unreadable, and check
// the error's wording and the place it names.
RecordingHeader SampleHeader() {
    RecordingHeader header;
    // Above the signed 32-bit maximum of 2147483647 but within the unsigned one, so a reader that
    // goes through int would fail here.
    header.seed = 4000000000u;
    header.city = 2;
    header.level = 9;
    header.car = 13;
    header.isSenser = true;
    header.scene = "QuickStart";
    header.screenWidth = 800;
    header.screenHeight = 1280;
    // Larger than 2^53 and odd, so it survives only if it is read as an integer and never as a
    // double.
    header.clock = 639335936391663747u;
    header.driver = "fast";
    // One preference of each type, with values that are easily lost in JSON: NaN has no JSON
    // number, -0.0 can lose its sign, and the text needs escaping. The test reads them by index,
    // so their order matters.
    header.prefs = {{"GuestTotalCoins", std::int32_t{-5}},
                    {"Nan", std::numeric_limits<float>::quiet_NaN()},
                    {"Nick", std::string{"Dr \"Siren\"\n\xF0\x9F\x9A\x92"}},
                    {"Zero", -0.0f}};
    return header;
}

const std::string kFrames = R"({"f":1,"dt":0.016666666666666666,"h":"0000abcd"}
{"f":2,"down":["Space"],"h":"ffffffff"}
{"f":3,"dt":0.5,"screen":[640,480],"results":[{"result":"won","coins":1100}]}
)";

// A recording's text that must be refused in one line naming the file, the line and `says`.
struct RefusedText {
    const char* what;
    std::string text;
    int line;
    const char* says;
};

class RecordingFile : public ::testing::Test {
  protected:
    // The error must start with the path and line, as in "run.jsonl:3:" after the folder, contain
    // the expected words and hold no line break.
    void ExpectRefused(const RefusedText& bad) {
        const fs::path path = Write(bad.text);
        const Result<Recording> recording = ReadRecording(path);
        EXPECT_FALSE(recording) << bad.what;
        const std::string& error = recording.error();
        const std::string where = path.string() + ":" + std::to_string(bad.line) + ":";
        // Searching backwards from position 0 can match only at the very start, which makes this a
        // prefix test.
        EXPECT_EQ(error.rfind(where, 0), 0u) << bad.what << ": " << error;
        EXPECT_NE(error.find(bad.says), std::string::npos) << bad.what << ": " << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
    fs::path Write(const std::string& text) {
        const fs::path path = folder.path() / "run.jsonl";
        WriteBytes(path, text);
        return path;
    }
    TempFolder folder{"recording"};
};

TEST_F(RecordingFile, AWellFormedRecordingReadsBackWhole) {
    const RecordingHeader written = SampleHeader();
    const fs::path path = Write(HeaderLine(written) + "\n" + kFrames + EndLine(3) + "\n");
    const Result<Recording> recording = ReadRecording(path);
    ASSERT_TRUE(recording) << recording.error();
    const RecordingHeader& read = recording->header;
    EXPECT_EQ(read.seed, written.seed);
    EXPECT_EQ(read.city, 2);
    EXPECT_EQ(read.level, 9);
    EXPECT_EQ(read.car, 13);
    EXPECT_TRUE(read.isSenser);
    EXPECT_FALSE(read.isAuto);
    EXPECT_EQ(read.scene, "QuickStart");
    EXPECT_EQ(read.screenWidth, 800);
    EXPECT_EQ(read.screenHeight, 1280);
    EXPECT_EQ(read.clock, written.clock);
    EXPECT_EQ(read.driver, "fast");
    ASSERT_EQ(read.prefs.size(), 4u);
    EXPECT_EQ(std::get<std::int32_t>(read.prefs[0].second), -5);
    // NaN is unequal to itself, so an equality check would fail even on a correct read.
    EXPECT_TRUE(std::isnan(std::get<float>(read.prefs[1].second)));
    EXPECT_EQ(std::get<std::string>(read.prefs[2].second), "Dr \"Siren\"\n\xF0\x9F\x9A\x92");
    // 0x80000000 is the bit pattern of -0.0f: the sign bit alone. Comparing with == would also
    // accept plain zero.
    EXPECT_EQ(std::bit_cast<std::uint32_t>(std::get<float>(read.prefs[3].second)), 0x80000000u);

    ASSERT_EQ(recording->frames.size(), 3u);
    const auto& frames = recording->frames;
    EXPECT_EQ(frames[0].dt, 1.0 / 60);
    EXPECT_EQ(frames[1].dt, 1.0 / 60) << "the frame time holds until it changes";
    EXPECT_EQ(frames[2].dt, 0.5);
    // The check value is read as hexadecimal: "0000abcd" gives 0xabcd.
    EXPECT_EQ(frames[0].traceHash, 0xabcdu);
    EXPECT_EQ(frames[1].traceHash, 0xffffffffu);
    // A frame without "h" has no check value at all; it neither inherits frame 2's nor reads as
    // zero.
    EXPECT_FALSE(frames[2].traceHash);
    EXPECT_TRUE(frames[1].input.keysHeld.test(KeyIndex(KeyCode::Space)));
    EXPECT_TRUE(frames[2].input.keysHeld.test(KeyIndex(KeyCode::Space))) << "held until let go";
    // Frame 3 mentions no key. The hold carries over from frame 2, but the press belonged to that
    // frame alone.
    EXPECT_FALSE(frames[2].input.keysPressed.test(KeyIndex(KeyCode::Space)));
    ASSERT_TRUE(frames[2].screen);
    EXPECT_EQ(*frames[2].screen, std::make_pair(640, 480));
    ASSERT_EQ(frames[2].results.size(), 1u);
    // Results are kept as JSON text. The file has "result" before "coins", and the order is
    // reversed here because nlohmann's default objects sort their keys.
    EXPECT_EQ(frames[2].results[0], R"({"coins":1100,"result":"won"})");
}

TEST_F(RecordingFile, BrokenRecordingsAreRefusedNamingTheLine) {
    const std::string header = HeaderLine(SampleHeader()) + "\n";
    const std::string whole = header + kFrames + EndLine(3) + "\n";
    const RefusedText cases[] = {
        {"empty", "", 1, "not a recording"},
        {"not JSON", "hello\n", 1, "not a recording"},
        {"a trace, not a recording",
         R"({"f":1,"dt":0.1,"scr":0})"
         "\n",
         1, "not a recording"},
        {"another version",
         R"({"version":2,"seed":1})"
         "\n",
         1, "version 2"},
        {"header without its fields",
         R"({"version":1,"seed":1})"
         "\n",
         1, "\"city\""},
        {"cut inside a line", whole.substr(0, header.size() + 30), 2, "cut short"},
        {"cut after a frame", header + kFrames, 5, "cut short"},
        {"a frame missing",
         header + R"({"f":1,"dt":0.1})"
                  "\n"
                  R"({"f":3})"
                  "\n",
         3, "expected frame 2"},
        {"no first frame time",
         header +
             R"({"f":1})"
             "\n" +
             EndLine(1) + "\n",
         2, "\"dt\""},
        {"an unknown key",
         header + R"({"f":1,"dt":0.1,"down":["Hyper"]})"
                  "\n",
         2, "Hyper"},
        {"a bad check value",
         header + R"({"f":1,"dt":0.1,"h":"xyz"})"
                  "\n",
         2, "\"h\""},
        {"the end miscounts", header + kFrames + EndLine(2) + "\n", 5, "end line"},
        {"more after the end", whole + kFrames, 6, "after the end"},
    };
    for (const RefusedText& bad : cases)
        ExpectRefused(bad);
}

// A header of SampleHeader's with one field's text replaced, e.g. Tampered("\"city\":2", ...).
std::string Tampered(const std::string& from, const std::string& to) {
    // The written text is edited, not the header's fields, so the reader gets the value exactly as
    // spelled, such as "clock":-1, whatever type the field has.
    std::string header = HeaderLine(SampleHeader());
    const auto at = header.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // EXPECT lets the function run on after a failed search, and replace would throw on npos.
    // ASSERT can't be used here, since it returns without a value and this function returns a
    // string.
    if (at != std::string::npos) header.replace(at, from.size(), to);
    return header + "\n" + kFrames + EndLine(3) + "\n";
}

TEST_F(RecordingFile, ValuesOutOfTheirRangeAreRefusedNamingTheField) {
    const std::string header = HeaderLine(SampleHeader()) + "\n";
    // Some values would look harmless if narrowed first: 2^40 and 4294967296 both become 0 in 32
    // bits. The long line's text is 2 << 20 bytes, or 2048 KiB, twice the limit.
    const RefusedText cases[] = {
        {"city 99", Tampered("\"city\":2", "\"city\":99"), 1,
         "\"city\" is not a number from 0 to 3"},
        {"level 1000", Tampered("\"level\":9", "\"level\":1000"), 1, "\"level\""},
        {"car -5", Tampered("\"car\":13", "\"car\":-5"), 1, "\"car\" is not a number from 0 to 15"},
        {"a seed of 2^40", Tampered("\"seed\":4000000000", "\"seed\":1099511627776"), 1,
         "\"seed\""},
        {"a negative clock", Tampered("\"clock\":639335936391663747", "\"clock\":-1"), 1,
         "\"clock\""},
        {"a screen of 0 x 0", Tampered("\"screen\":[800,1280]", "\"screen\":[0,0]"), 1,
         "\"screen\""},
        {"a screen wider than any", Tampered("\"screen\":[800,1280]", "\"screen\":[100000,9]"), 1,
         "\"screen\""},
        {"an empty scene", Tampered("\"scene\":\"QuickStart\"", "\"scene\":\"\""), 1, "\"scene\""},
        {"a frame time of 1e300",
         header + R"({"f":1,"dt":1e300})"
                  "\n",
         2, "\"dt\""},
        {"a frame time of 0",
         header + R"({"f":1,"dt":0})"
                  "\n",
         2, "\"dt\""},
        {"a frame time over a second",
         header + R"({"f":1,"dt":1.5})"
                  "\n",
         2, "\"dt\""},
        {"a resize to 0 x 0",
         header + R"({"f":1,"dt":0.1,"screen":[0,0]})"
                  "\n",
         2, "\"screen\""},
        {"a pointer at 1e300",
         header + R"({"f":1,"dt":0.1,"pointer":[1e300,0]})"
                  "\n",
         2, "\"pointer\""},
        {"a finger id past int",
         header + R"({"f":1,"dt":0.1,"fingers":[[4294967296,1,1]]})"
                  "\n",
         2, "\"fingers\""},
        {"a line of 2 MiB",
         header + "{\"f\":1,\"dt\":0.1,\"typed\":\"" + std::string(2 << 20, 'a') + "\"}\n", 2,
         "longer than the 1024 KiB"},
    };
    // The frame cases have no end line, so a reader that let the value pass would still refuse the
    // file, but with another message. The check on the line and field name tells the two apart.
    for (const RefusedText& bad : cases)
        ExpectRefused(bad);
}

TEST_F(RecordingFile, AnythingButARegularFileOfAtMost64MiBIsRefusedUnread) {
    const fs::path pipe = folder.path() / "pipe";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const fs::path huge = folder.path() / "huge.jsonl";
    // Starts with a valid header, so the size is the only ground for refusing it.
    WriteBytes(huge, HeaderLine(SampleHeader()) + "\n");
    // One byte past the limit, the smallest size that must be refused.
    fs::resize_file(huge, kMaxRecordingBytes + 1);  // sparse: nothing is written
    const struct {
        fs::path path;
        std::string says;
    } cases[] = {
        {pipe, "is not a regular file"},         // read, it would wait for a writer forever
        {"/dev/zero", "is not a regular file"},  // read, it would never end
        {folder.path(), "is not a regular file"},
        {huge, "is larger than the 64 MiB a recording may have"},
    };
    for (const auto& bad : cases) {
        const Result<Recording> recording = ReadRecording(bad.path);
        EXPECT_FALSE(recording) << bad.path;
        // These refusals concern the file as a whole, so the message has the path but no line
        // number, and it is compared in full.
        EXPECT_EQ(recording.error(), bad.path.string() + ": " + bad.says) << recording.error();
    }
}

TEST_F(RecordingFile, AMissingFileIsNamed) {
    const Result<Recording> recording = ReadRecording(folder.path() / "none.jsonl");
    EXPECT_FALSE(recording);
    EXPECT_NE(recording.error().find("none.jsonl"), std::string::npos) << recording.error();
}

}  // namespace
}  // namespace rd::test
