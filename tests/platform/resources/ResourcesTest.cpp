// Resources: text by resource path, .json before .txt, missing files, and refused paths.
#include "platform/resources/Resources.hpp"

#include <gtest/gtest.h>

#include <string>

#include "../store/StoreTestSupport.hpp"
#include "ParamNames.hpp"
#include "platform/core/Debug.hpp"

namespace rd {
namespace {

using test::TempFolder;
using test::WriteBytes;
namespace fs = std::filesystem;

// Every test gets a new temporary folder with a small asset tree, and SetUp points the static
// Resources class at it. The tests call LoadText and FindAsset and check both the result and the
// captured Debug lines, since a quiet miss and a reported one differ only in the log.
// ResourcesRefused reuses the same tree for paths that must be turned down.
class ResourcesTest : public ::testing::Test {
  protected:
    TempFolder root{"assets"};
    // Must be declared after root, because members are initialized in declaration order and this
    // one reads root's path.
    fs::path assets = root.path() / "assets";

    void SetUp() override {
        fs::create_directories(assets / "CarSpecs");
        fs::create_directories(assets / "Only");
        WriteBytes(assets / "CarSpecs" / "CarSpecsJson.json", "{\"carSpecsInJson\": []}");
        // Same name as the .json but other content, so the text returned shows which file was
        // read.
        WriteBytes(assets / "CarSpecs" / "CarSpecsJson.txt", "the .json wins");
        WriteBytes(assets / "Only" / "Notes.txt", "line 1\nline 2\n");
        WriteBytes(assets / "Empty.json", "");
        // A real file next to the assets folder: if "../outside" were followed, the load would
        // succeed and the test would notice.
        WriteBytes(root.path() / "outside.json", "secret");
        Resources::SetAssetsFolder(assets);
        // Comes last, so that nothing logged during the setup is counted by a test.
        Debug::ClearCapture();
    }
    void TearDown() override { Resources::SetAssetsFolder({}); }
};

TEST_F(ResourcesTest, LoadsTextByResourcePathPreferringJson) {
    EXPECT_EQ(Resources::AssetsFolder(), assets);
    EXPECT_EQ(Resources::LoadText("CarSpecs/CarSpecsJson"), "{\"carSpecsInJson\": []}");
    EXPECT_EQ(Resources::LoadText("Only/Notes"), "line 1\nline 2\n");
    EXPECT_EQ(Resources::LoadText("Empty"), "");  // present but empty is not missing
    EXPECT_TRUE(Debug::CapturedLines().empty());
}

TEST_F(ResourcesTest, AMissingResourceIsNothingAndOneErrorNamingIt) {
    EXPECT_EQ(Resources::LoadText("CarSpecs/Nowhere"), std::nullopt);
    const auto lines = Debug::CapturedLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("CarSpecs/Nowhere"), std::string::npos) << lines[0].text;
}

TEST_F(ResourcesTest, FindAssetTriesExtensionsInOrderAndIsQuietWhenNoneExists) {
    // The reverse of LoadText's preference: here the caller's list decides, so .txt is found first
    // although the .json exists.
    EXPECT_EQ(Resources::FindAsset("CarSpecs/CarSpecsJson", {".txt", ".json"}),
              assets / "CarSpecs" / "CarSpecsJson.txt");
    EXPECT_EQ(Resources::FindAsset("sound/click", {".wav", ".ogg"}), std::nullopt);
    EXPECT_EQ(Resources::FindAsset("CarSpecs", {""}), std::nullopt);  // a folder is no file
    EXPECT_TRUE(Debug::CapturedLines().empty());
}

// Uses WithParamInterface because ResourcesTest already brings in Test; TestWithParam would add a
// second Test base.
class ResourcesRefused : public ResourcesTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(ResourcesRefused, PathsLeavingTheAssetsFolderAreRefusedWithAnError) {
    EXPECT_EQ(Resources::LoadText(GetParam()), std::nullopt);
    EXPECT_EQ(Resources::FindAsset(GetParam(), {".json"}), std::nullopt);
    const auto lines = Debug::CapturedLines();
    // One error from each of the two calls above.
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("refused"), std::string::npos) << line.text;
    }
}

// The last path needs its explicit length of 11 (8 letters, the NUL, then "/x"); without it the
// string would end at the NUL and be plain "CarSpecs".
INSTANTIATE_TEST_SUITE_P(Cases, ResourcesRefused,
                         ::testing::Values("../outside", "CarSpecs/../../outside", "..",
                                           "CarSpecs/..", "/etc/passwd",
                                           (fs::temp_directory_path() / "outside").string(), "",
                                           std::string("CarSpecs\0/x", 11)),
                         rd::test::PrintedName{});

}  // namespace
}  // namespace rd
