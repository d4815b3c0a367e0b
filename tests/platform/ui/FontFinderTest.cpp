// FontFinder: the usual paths are tried before fontconfig is asked, and only a file that is
// DejaVu Sans itself is taken from either.
#include "platform/ui/backends/FontFinder.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace rd::test {
namespace {

namespace fs = std::filesystem;

class FontFinderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "fonts-XXXXXX";
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // A file at folder/relative; the finder only looks at names and kinds, never inside.
    std::string Make(const std::string& relative) {
        const fs::path path = folder_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "font";
        return path.string();
    }
    std::string Missing(const std::string& relative) const { return (folder_ / relative).string(); }

    fs::path folder_;
};

TEST_F(FontFinderTest, AFontAtAUsualPathIsTakenWithoutAskingFontconfig) {
    const std::string missing = Missing("a/DejaVuSans.ttf");
    const std::string present = Make("b/DejaVuSans.ttf");
    const std::vector<std::string_view> usual{missing, present};
    int asked = 0;
    const std::string found = FontFinder::FindDejaVuSans(usual, [&] {
        ++asked;
        return Make("c/DejaVuSans.ttf");
    });
    EXPECT_EQ(found, present);
    EXPECT_EQ(asked, 0);
}

TEST_F(FontFinderTest, WithNoneAtTheUsualPathsFontconfigsAnswerIsTakenOnlyWhenItIsDejaVuSans) {
    struct Case {
        const char* answer;  // made under the folder; null: fontconfig names nothing
        bool taken;
    };
    fs::create_directories(folder_ / "dir/DejaVuSans.ttf");  // a folder, not a font
    const std::string folderOfTheName = (folder_ / "dir/DejaVuSans.ttf").string();
    const std::string missing = Missing("x/DejaVuSans.ttf");
    const std::vector<std::string_view> usual{missing, folderOfTheName};
    for (const Case& test :
         {Case{"home/.fonts/DejaVuSans.ttf", true},
          Case{"substitute/LiberationSans-Regular.ttf", false}, Case{nullptr, false}}) {
        SCOPED_TRACE(test.answer ? test.answer : "(nothing)");
        int asked = 0;
        std::string answer;
        const std::string found = FontFinder::FindDejaVuSans(usual, [&] {
            ++asked;
            answer = test.answer ? Make(test.answer) : std::string{};
            return answer;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(found, test.taken ? answer : std::string{});
    }
}

}  // namespace
}  // namespace rd::test
