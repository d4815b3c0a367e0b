// The command line as a careless or hostile user types it: every bad line is refused in one line
// on stderr that names what is wrong, with exit code 2, before the data folder is touched.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ProgramArguments.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Scene.hpp"

namespace rd {
namespace {

namespace fs = std::filesystem;

// Global because the counters are created inside the scenes, where the test holds no pointer to
// them.
int framesRun = 0;

class FrameCounter : public Behaviour {
  public:
    void Update() override { ++framesRun; }
};

// Each scene holds a counter, so if one of them starts in spite of the bad line, framesRun leaves
// zero.
void RegisterScenes() {
    for (const char* name : {"SignIn", "GameUi", "QuickStart"}) {
        SceneManager::Register(name,
                               [] { GameObject::Create("Frames")->AddComponent<FrameCounter>(); });
    }
}

struct BadLine {
    std::string label;
    std::vector<std::string> args;
    std::string named;  // what the one line must name
    // GoogleTest finds this by argument-dependent lookup and prints the label in place of the
    // struct's raw bytes.
    friend void PrintTo(const BadLine& line, std::ostream* os) { *os << line.label; }
};

// A test name from the case: letters and digits only.
std::string Label(std::string text) {
    // Each other character becomes its own '_', so "--frames_+5_1" turns into "__frames__5_1".
    // Different texts can end up alike, which is why the generated cases add an index. The cast
    // matters: isalnum is undefined for negative char values.
    std::string label;
    for (const char c : text)
        label += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    return label;
}

// Numbers as CLI11 alone would take them ("0x10" as 16, "+5" as 5), out of range, or no number.
std::vector<BadLine> BadNumbers() {
    struct NumberFlag {
        const char* flag;
        std::vector<std::string> context;  // what the flag needs besides
        std::vector<std::string> values;
    };
    // Tried on every numeric flag. Several hold a number but spell it in a form that must be
    // refused, such as the sign in "+5" or the blank in "5 ".
    const std::vector<std::string> common{"0x10", "+5", " 5", "5 ", "1e3", "3.5", "many", ""};
    // Some values sit just past an integer type: 4294967296 is 2^32 and 2147483648 is one more
    // than the largest 32-bit int. Those with a newline also check that the echoed value can't
    // break the error into two lines.
    const std::vector<NumberFlag> flags{
        {"--frames", {}, {"0", "-3", "99999999999", "1\n2"}},
        {"--seed", {}, {"-4", "4294967296", "99999999999999999999", "7\nx"}},
        {"--runs", {"--headless", "--autoplay"}, {"0", "-1", "99999999999"}},
        {"--city", {"--headless", "--autoplay"}, {"4", "-1", "2147483648", "0x1"}},
        {"--level", {"--headless", "--autoplay"}, {"10", "-1", "+1"}},
        {"--car", {"--headless", "--autoplay"}, {"16", "-1", " 1"}},
        {"--clock-offset", {}, {"922337203685", "-922337203685", "99999999999999999999", "soon"}},
    };
    std::vector<BadLine> lines;
    for (const NumberFlag& number : flags) {
        // A fresh copy for each flag, so one flag's own values don't leak into the next; --frames
        // gets 8 + 4 = 12 cases.
        std::vector<std::string> values = common;
        values.insert(values.end(), number.values.begin(), number.values.end());
        for (const std::string& value : values) {
            // The size is read before the push, so it is this case's own index. The context comes
            // first in the arguments, so that the number is the only thing wrong with the line.
            BadLine line{
                Label(std::string{number.flag} + "_" + value + "_" + std::to_string(lines.size())),
                number.context, number.flag};
            line.args.insert(line.args.end(), {number.flag, value});
            lines.push_back(std::move(line));
        }
    }
    return lines;
}

std::vector<BadLine> BadWindows() {
    std::vector<BadLine> lines;
    // The two long numbers are 2^32 + 160 and 2^32 + 120: cut to 32 bits they would pass for 160
    // and 120, so the check has to come before any narrowing.
    for (const char* size :
         {"4294967456x720", "1280x4294967416", "1280", "1280x", "x720", "1280x720x", "+1280x720",
          " 1280x720", "1280x 720", "0x0", "100x100", "16385x720", "axb", "1280x720\n", ""}) {
        // The index keeps names unique: "+1280x720" and " 1280x720" differ only in a character
        // that becomes '_', and end as window__1280x7206 and window__1280x7207.
        lines.push_back({Label(std::string{"window_"} + size + std::to_string(lines.size())),
                         {"--window", size},
                         "--window"});
    }
    return lines;
}

std::vector<BadLine> BadRenderScales() {
    std::vector<BadLine> lines;
    // "nan" is here because it compares false with both ends of a range, so a test for too small
    // or too large alone would let it through.
    for (const char* scale : {"0.3", "1.5", "0", "-1", "nan", "inf", "Auto", "75%", "0,75", "",
                              " 0.75", "0.75\n", "half"}) {
        lines.push_back({Label(std::string{"render_scale_"} + scale + std::to_string(lines.size())),
                         {"--render-scale", scale},
                         "--render-scale"});
    }
    return lines;
}

// Lines wrong as a whole: unknown flags and values, flags that need another, outputs that
// collide, a value that would put a second line into the error.
std::vector<BadLine> BadLines() {
    // Used both as a missing folder and as a missing replay. ReplayInAWindow expects the complaint
    // about --headless even though its file is missing too.
    const std::string missing = "/nonexistent/rescue-drive-test";
    return {
        {"UnknownFlag", {"--bogus"}, "--bogus"},
        {"UnknownShortFlag", {"-x"}, "-x"},
        {"AWordAlone", {"extra"}, "extra"},
        {"VersionWithABadFlag", {"--version", "--bogus"}, "--bogus"},
        {"ABadFlagWithVersion", {"--bogus", "--version"}, "--bogus"},
        {"VersionWithABadValue", {"--version", "--frames", "0"}, "--frames"},
        {"AFlagGivenAWrongValue", {"--headless=maybe"}, "--headless"},
        {"UnknownScene", {"--headless", "--scene", "Nowhere", "--frames", "1"}, "'Nowhere'"},
        {"SceneWithANewline", {"--scene", "Sign\nIn"}, "'Sign\\nIn'"},
        {"SceneWithAnEscape", {"--scene", "\x1b[2J"}, "\\x1b"},
        {"EmptyScene", {"--scene", ""}, "--scene"},
        {"UnknownLogLevel", {"--log-level", "loud"}, "loud"},
        {"LogLevelWithANewline", {"--log-level", "debug\n"}, "--log-level"},
        {"UnknownStyle", {"--headless", "--autoplay", "--style", "slow"}, "--style"},
        {"MissingAssetsDir", {"--assets-dir", missing}, missing},
        {"EmptyDataDir", {"--data-dir", ""}, "--data-dir"},
        {"EmptyTrace", {"--trace", ""}, "--trace"},
        {"EmptyRecord", {"--record", ""}, "--record"},
        {"EmptyScreenshot", {"--screenshot", ""}, "--screenshot"},
        {"AutoplayInAWindow", {"--autoplay"}, "--autoplay needs --headless"},
        {"UnlockAllAlone", {"--unlock-all"}, "--unlock-all"},
        {"ReplayWithAutoplay", {"--headless", "--replay", "run.jsonl", "--autoplay"}, "--replay"},
        {"ReplayWithASeed", {"--headless", "--replay", "run.jsonl", "--seed", "3"}, "--replay"},
        {"ReplayOfNothing", {"--headless", "--replay", missing}, missing},
        {"ReplayInAWindow", {"--replay", missing}, "--replay needs --headless"},
        {"AutoplayPictureWithoutAFrame",
         {"--headless", "--autoplay", "--screenshot", "p.png"},
         "--frames"},
        {"RecordAndTraceOnOnePath",
         {"--headless", "--frames", "2", "--record", "same.jsonl", "--trace", "same.jsonl"},
         "same file"},
        {"RecordAndPictureOnOnePath",
         {"--headless", "--frames", "2", "--record", "same.png", "--screenshot", "same.png"},
         "same file"},
        {"TraceAndPictureOnOnePath",
         {"--headless", "--frames", "2", "--trace", "same", "--screenshot", "./same"},
         "same file"},
        {"AnUnknownFlagWithANewline", {"--bo\ngus"}, "--bo\\ngus"},
    };
}

std::vector<BadLine> AllBadLines() {
    std::vector<BadLine> all = BadNumbers();
    // Elements of a braced list are const, so the lines are copied out of it, not moved.
    for (auto&& more : {BadWindows(), BadRenderScales(), BadLines()})
        all.insert(all.end(), more.begin(), more.end());
    return all;
}

class BadCommandLine : public ::testing::TestWithParam<BadLine> {
  protected:
    fs::path root;
    void SetUp() override {
        // The count is shared by all cases run in this process, so each starts it afresh.
        framesRun = 0;
        // The process id keeps test processes running side by side out of each other's folders;
        // the data folder is deliberately not created here.
        root = fs::path(::testing::TempDir()) / ("bad-line-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root);
        fs::current_path(root);  // where the relative output paths would land
    }
    void TearDown() override {
        // Step out first: the working directory must not be the folder about to be deleted, or
        // later relative paths would have no base.
        fs::current_path(::testing::TempDir());
        fs::remove_all(root);
    }
};

TEST_P(BadCommandLine, IsRefusedInOneLineBeforeTheDataFolderIsTouched) {
    std::vector<std::string> args = GetParam().args;
    // Added last to every case, so EmptyDataDir passes the flag twice, first empty and then with
    // this path.
    args.insert(args.end(), {"--data-dir", (root / "data").string()});
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = test::RunProgramWith(args, RegisterScenes);
    // Both captures end before the first expectation, so that failure messages reach the real
    // streams.
    const std::string err = ::testing::internal::GetCapturedStderr();
    const std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(code, 2) << err;
    EXPECT_TRUE(err.starts_with("rescue-drive: ")) << err;
    EXPECT_NE(err.find(GetParam().named), std::string::npos) << err;
    // A value echoed with its raw newline would make this 2; the cases that carry one therefore
    // look for the escaped form.
    EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
    EXPECT_EQ(out, "") << "nothing printed as if it had run, not even the version";
    EXPECT_EQ(framesRun, 0);
    EXPECT_FALSE(fs::exists(root / "data")) << "the data folder was touched";
    // The output names used by the cases in BadLines; being relative, they would appear in root,
    // the working directory.
    for (const char* output : {"same", "same.jsonl", "same.png", "p.png"})
        EXPECT_FALSE(fs::exists(root / output)) << output;
}

// ValuesIn copies the cases, so the temporary vector may go. GoogleTest needs every label to be
// unique and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLine, ::testing::ValuesIn(AllBadLines()),
                         [](const auto& info) { return info.param.label; });

}  // namespace
}  // namespace rd
