// ServiceSettings: what services.json must say, and the warning for one others can read.
#include "platform/services/ServiceSettings.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "StoreTestSupport.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

// Checks the settings in two steps: JSON texts go straight to the parser, and files in a temporary
// folder go through the loader. Both return a result with two layers, an error or a success, and a
// success may still hold no settings at all. The tests therefore check the outer layer before they
// look inside. This text is the complete example for both steps, and its two secret values share
// the word "secret" so that a leak into the log can be found with one search.
constexpr const char* kComplete = R"({
  "app_id": "1234", "client_token": "secret-client", "api_key": "secret-key",
  "database_url": "https://example-db.test/", "write_mode": "batched", "timeout_ms": 5000
})";

TEST(ServiceSettings, ACompleteFileIsRead) {
    // The outer check says the text was acceptable, the inner one that it named online services;
    // only then may the settings be dereferenced.
    const auto parsed = ParseServiceSettings(kComplete);
    ASSERT_TRUE(parsed) << parsed.error();
    ASSERT_TRUE(parsed.value());
    const ServiceSettings& settings = *parsed.value();
    EXPECT_EQ(settings.appId, "1234");
    EXPECT_EQ(settings.databaseUrl, "https://example-db.test") << "trailing slash dropped";
    EXPECT_EQ(settings.writeMode, CloudWriteMode::Batched);
    EXPECT_EQ(settings.timeout, std::chrono::milliseconds{5000});
    // The text gives no address for this service, so the value is the default.
    EXPECT_EQ(settings.authUrl, "https://identitytoolkit.googleapis.com");
}

// The ads read their unit ids from the same file: a file with only those is not a broken
// online-services file, while one key of the services makes the others required.
TEST(ServiceSettings, AFileNamingNoOnlineServiceIsNoSettings) {
    for (const char* json : {"{}", R"({"banner_ad_unit_id":"b","interstitial_ad_unit_id":"i"})"}) {
        const auto parsed = ParseServiceSettings(json);
        ASSERT_TRUE(parsed) << json << ": " << parsed.error();
        EXPECT_FALSE(parsed.value()) << json;
    }
    // A single services key, even an optional one such as write_mode, is enough to make the file
    // count as a services file. The first required key found missing is then the one reported.
    for (const char* json : {R"({"banner_ad_unit_id":"b","write_mode":"batched"})",
                             R"({"banner_ad_unit_id":"b","graph_url":"https://g"})"}) {
        const auto parsed = ParseServiceSettings(json);
        ASSERT_FALSE(parsed) << json;
        EXPECT_EQ(parsed.error(), "\"app_id\" is missing");
    }
}

// A text to refuse and the whole message expected for it. The match is exact, so a message that
// added the offending value would fail.
struct BadCase {
    const char* json;
    const char* error;
};

TEST(ServiceSettings, AWrongFileNamesTheFieldButNoValue) {
    // Each row breaks one rule. An empty api_key is told apart from a missing key, and a
    // timeout_ms of 5 falls below the lower limit of 100.
    const BadCase cases[] = {
        {"[1]", "it is not a JSON object"},
        {R"({"client_token":"c","api_key":"k","database_url":"https://d"})",
         "\"app_id\" is missing"},
        {R"({"app_id":"a","client_token":"c","api_key":"k","database_url":"http://d.example"})",
         "\"database_url\" must be an https address (http only to this machine)"},
        {R"({"app_id":"a","client_token":"c","api_key":"","database_url":"https://d"})",
         "\"api_key\" is not a non-empty text"},
        {R"({"app_id":"a","client_token":"c","api_key":"k","database_url":"https://d","write_mode":"all"})",
         "\"write_mode\" must be \"per-child\" or \"batched\""},
        {R"({"app_id":"a","client_token":"c","api_key":"k","database_url":"https://d","timeout_ms":5})",
         "\"timeout_ms\" must be a whole number from 100 to 120000"},
    };
    for (const BadCase& bad : cases) {
        const auto parsed = ParseServiceSettings(bad.json);
        ASSERT_FALSE(parsed) << bad.json;
        EXPECT_EQ(parsed.error(), bad.error);
    }
}

TEST(ServiceSettings, HttpIsAllowedOnlyToThisMachine) {
    EXPECT_TRUE(IsAllowedServiceUrl("http://127.0.0.1:8080"));
    EXPECT_TRUE(IsAllowedServiceUrl("http://localhost/db"));
    // The host starts with "localhost" but goes on, so it names another machine. Comparing only
    // the start of the address would let it through; the next line does the same with the numeric
    // address.
    EXPECT_FALSE(IsAllowedServiceUrl("http://localhost.evil.test"));
    EXPECT_FALSE(IsAllowedServiceUrl("http://127.0.0.1.evil.test"));
    EXPECT_FALSE(IsAllowedServiceUrl("ftp://example.test"));
    EXPECT_TRUE(IsAllowedServiceUrl("https://example.test"));
    // Shorter than the local addresses: refused, not thrown out of the settings' parse.
    EXPECT_FALSE(IsAllowedServiceUrl("http://12tched"));
    EXPECT_FALSE(IsAllowedServiceUrl("http://"));
}

TEST(ServiceSettings, NoFileMeansNoSettingsAndAReadableOneIsWarnedAbout) {
    TempFolder folder("services");
    const auto none = LoadServiceSettings(folder.path());
    ASSERT_TRUE(none);
    // A missing file is a success without settings, not an error, so a caller can tell "not set
    // up" from "set up wrongly".
    EXPECT_FALSE(none.value());

    const fs::path file = folder.path() / kServiceSettingsFile;
    WriteBytes(file, kComplete);
    ::chmod(file.c_str(), 0600);
    // Clears lines captured earlier, so that the check below sees only what this load logs. Mode
    // 0600 lets just the owner read the file, and no warning may appear.
    Debug::ClearCapture();
    ASSERT_TRUE(LoadServiceSettings(folder.path()).value());
    EXPECT_FALSE(Debug::Captured("can be read by other users"));

    ::chmod(file.c_str(), 0644);
    // Mode 0644 adds reading for the group and everyone else. That brings the warning, but the
    // settings are still returned.
    const auto shared = LoadServiceSettings(folder.path());
    ASSERT_TRUE(shared.value()) << "still used";
    EXPECT_TRUE(Debug::Captured("can be read by other users"));
    // The warning is about a file full of secrets, so every captured line is searched for them,
    // not just the warning itself.
    for (const auto& line : Debug::CapturedLines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace rd::test
