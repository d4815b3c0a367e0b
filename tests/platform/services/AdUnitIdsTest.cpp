// The ad unit ids in services.json: present, missing, and malformed settings.
#include "platform/services/ads/AdUnitIds.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataFolder.hpp"

namespace rd {
namespace {

// One settings file and what reading it should give. The two ids are compared only when ok is
// true; an empty one stands for an id the file does not hold.
struct Case {
    const char* name;
    const char* file;  // null: no file at all
    bool ok;
    const char* banner;
    const char* interstitial;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of the struct's raw
// bytes.
void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AdUnitIdsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AdUnitIdsTest, ReadsWhatIsThereAndRefusesWhatIsNotSettings) {
    const Case& c = GetParam();
    TemporaryFolder folder;
    // The stream is a temporary, closed at the end of this statement, so the text is on disk
    // before it is read.
    if (c.file) std::ofstream(folder.path() / kServiceSettingsFile) << c.file;
    const Result<AdUnitIds> ids = ReadAdUnitIds(folder.path());
    ASSERT_EQ(ids.ok(), c.ok) << ids.error();
    // A refused file has no ids to look at.
    if (!c.ok) return;
    EXPECT_EQ(ids->banner, c.banner);
    EXPECT_EQ(ids->interstitial, c.interstitial);
}

// A missing file or id counts as success with empty text, while broken JSON, a non-object or a
// numeric id is an error. The names become test names, so they must be unique and purely
// alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Files, AdUnitIdsTest,
    ::testing::Values(
        Case{"NoFile", nullptr, true, "", ""},
        Case{"BothIds", R"({"banner_ad_unit_id": "b-1", "interstitial_ad_unit_id": "i-2"})", true,
             "b-1", "i-2"},
        Case{"OtherServicesOnly", R"({"app_id": "123", "api_key": "k"})", true, "", ""},
        Case{"OneIdBesideOtherServices", R"({"app_id": "1", "interstitial_ad_unit_id": "i-2"})",
             true, "", "i-2"},
        Case{"NotJson", "{ads", false, "", ""}, Case{"NotAnObject", "[1, 2]", false, "", ""},
        Case{"IdNotText", R"({"banner_ad_unit_id": 5})", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
