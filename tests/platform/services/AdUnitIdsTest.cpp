// The ad unit ids in services.json: present, missing, and malformed settings.
#include "platform/services/AdUnitIds.hpp"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/DataFolder.hpp"

namespace rd {
namespace {

struct Case {
    const char* name;
    const char* file;  // null: no file at all
    bool ok;
    const char* banner;
    const char* interstitial;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.name;
}

class AdUnitIdsTest : public ::testing::TestWithParam<Case> {};

TEST_P(AdUnitIdsTest, ReadsWhatIsThereAndRefusesWhatIsNotSettings) {
    const Case& c = GetParam();
    TemporaryFolder folder;
    if (c.file) std::ofstream(folder.path() / kServiceSettingsFile) << c.file;
    const Result<AdUnitIds> ids = ReadAdUnitIds(folder.path());
    ASSERT_EQ(ids.ok(), c.ok) << ids.error();
    if (!c.ok) return;
    EXPECT_EQ(ids->banner, c.banner);
    EXPECT_EQ(ids->interstitial, c.interstitial);
}

INSTANTIATE_TEST_SUITE_P(
    Files, AdUnitIdsTest,
    ::testing::Values(Case{"NoFile", nullptr, true, "", ""},
                      Case{"BothIds",
                           R"({"ads": {"bannerUnitId": "b-1", "interstitialUnitId": "i-2"}})", true,
                           "b-1", "i-2"},
                      Case{"OtherServicesOnly", R"({"cloud": {"endpoint": "x"}})", true, "", ""},
                      Case{"OneId", R"({"ads": {"interstitialUnitId": "i-2"}})", true, "", "i-2"},
                      Case{"NotJson", "{ads", false, "", ""},
                      Case{"AdsNotAnObject", R"({"ads": 3})", false, "", ""},
                      Case{"IdNotText", R"({"ads": {"bannerUnitId": 5}})", false, "", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace rd
