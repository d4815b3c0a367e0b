// ServiceSettings: what services.json must say, and the warning for one others can read.
#include "platform/services/common/backends/ServiceSettingsFile.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "StoreTestSupport.hpp"
#include "platform/core/Debug.hpp"

namespace rd::test {
namespace {

// Runs the settings reader on literal texts, on a table of addresses and on a real file in a
// temporary folder. A parse has three outcomes: an error text, success holding nothing, or success
// holding settings, so the tests check the outer result before they open the inner one. The same
// complete text serves the parse test and the file test. Its token and key both contain the word
// "secret", which the file test later searches for in the captured log.
constexpr const char* kComplete = R"({
  "app_id": "1234", "client_token": "secret-client", "api_key": "secret-key",
  "database_url": "https://example-db.test/", "write_mode": "batched", "timeout_ms": 5000
})";

TEST(ServiceSettings, ACompleteFileIsRead) {
    const auto parsed = ParseServiceSettings(kComplete);
    ASSERT_TRUE(parsed) << parsed.error();
    // Success alone is not enough here: an empty inner value would mean the text named no online
    // service.
    ASSERT_TRUE(parsed.value());
    const ServiceSettings& settings = *parsed.value();
    EXPECT_EQ(settings.appId, "1234");
    EXPECT_EQ(settings.databaseUrl, "https://example-db.test") << "trailing slash dropped";
    EXPECT_EQ(settings.writeMode, CloudWriteMode::Batched);
    EXPECT_EQ(settings.timeout, std::chrono::milliseconds{5000});
    // The text above gives no sign-in address, so this value is a default filled in by the parser.
    EXPECT_EQ(settings.authUrl, "https://identitytoolkit.googleapis.com");
}

// The ads read their unit ids from the same file: a file with only those is not a broken
// online-services file, while one key of the services makes the others required.
TEST(ServiceSettings, AFileNamingNoOnlineServiceIsNoSettings) {
    // Neither text holds a key of the online services, so both must succeed with an empty value
    // instead of reporting missing fields.
    for (const char* json : {"{}", R"({"banner_ad_unit_id":"b","interstitial_ad_unit_id":"i"})"}) {
        const auto parsed = ParseServiceSettings(json);
        ASSERT_TRUE(parsed) << json << ": " << parsed.error();
        EXPECT_FALSE(parsed.value()) << json;
    }
    // One service key is enough to make the rest required, even an optional one such as
    // "write_mode".
    for (const char* json : {R"({"banner_ad_unit_id":"b","write_mode":"batched"})",
                             R"({"banner_ad_unit_id":"b","graph_url":"https://g"})"}) {
        const auto parsed = ParseServiceSettings(json);
        ASSERT_FALSE(parsed) << json;
        // The other required fields are absent too, but the error names just this one.
        EXPECT_EQ(parsed.error(), "\"app_id\" is missing");
    }
}

// The error is compared as a whole text, so rewording a message in the parser means changing its
// row here.
struct BadCase {
    const char* json;
    const char* error;
};

TEST(ServiceSettings, AWrongFileNamesTheFieldButNoValue) {
    // Each row after the first has a single fault, so the expected message does not depend on the
    // order in which the parser checks fields. In the last row, for example, the timeout of 5 lies
    // below the minimum of 100 and all else is valid.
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
        // A row that parses by mistake has no error to compare, so the test stops there and prints
        // the text.
        ASSERT_FALSE(parsed) << bad.json;
        EXPECT_EQ(parsed.error(), bad.error);
    }
}

// The reason is printed when a row fails, next to the address.
struct UrlCase {
    const char* url;
    bool allowed;
    const char* why;
};

// The host is the one curl sends to, wherever the text puts this machine's name.
TEST(ServiceSettings, HttpIsAllowedOnlyToThisMachine) {
    const UrlCase cases[] = {
        {"http://127.0.0.1:8080", true, "the loopback address with a port"},
        {"http://localhost/db", true, "localhost with a path"},
        {"http://LOCALHOST:9000", true, "host names ignore case"},
        {"http://[::1]:8080/db", true, "the IPv6 loopback"},
        {"https://example.test", true, "https to anywhere"},
        {"https://example.test:8443/db", true, "https with a port and path"},
        {"http://127.0.0.1:1@example.org", false, "this machine only as user and password"},
        {"http://localhost@example.org/db", false, "this machine only as a user"},
        {"http://localhost:x@example.org:80", false, "a user name and a port that is not one"},
        {"http://localhost.evil.test", false, "a longer host name"},
        {"http://127.0.0.1.evil.test", false, "a host name starting with the address"},
        {"http://example.test/http://127.0.0.1", false, "this machine in the path"},
        {"ftp://example.test", false, "another scheme"},
        {"http://12tched", false, "shorter than the local names"},
        {"http://", false, "no host"},
        {"https://", false, "no host"},
        {"127.0.0.1:8080", false, "no scheme"},
        {"", false, "empty"},
    };
    for (const UrlCase& c : cases)
        EXPECT_EQ(IsAllowedServiceUrl(c.url), c.allowed) << c.url << ": " << c.why;
    const char withNul[] = "http://127.0.0.1\0@example.org";
    // The length is passed because a string built from the bare pointer would end at the NUL and
    // hold just the loopback address. One is subtracted for the terminator that sizeof counts as
    // well.
    EXPECT_FALSE(IsAllowedServiceUrl(std::string(withNul, sizeof withNul - 1)))
        << "a NUL that curl would stop at";
}

// What the file says goes through the same check.
TEST(ServiceSettings, AnAddressWhoseHostIsElsewhereIsRefused) {
    // The other required fields are valid, so the refusal can come from the address alone.
    const auto parsed = ParseServiceSettings(
        R"({"app_id":"a","client_token":"c","api_key":"k","database_url":"http://127.0.0.1:1@example.org"})");
    ASSERT_FALSE(parsed);
    EXPECT_EQ(parsed.error(),
              "\"database_url\" must be an https address (http only to this machine)");
}

TEST(ServiceSettings, NoFileMeansNoSettingsAndAReadableOneIsWarnedAbout) {
    TempFolder folder("services");
    // The folder is still empty at this point, and a missing file counts as success without
    // settings.
    const auto none = LoadServiceSettings(folder.path());
    ASSERT_TRUE(none);
    EXPECT_FALSE(none.value());

    const fs::path file = folder.path() / kServiceSettingsFile;
    WriteBytes(file, kComplete);
    ::chmod(file.c_str(), 0600);
    // Cleared after the mode is set and before the load, so the next check sees what this load
    // logged.
    Debug::ClearCapture();
    ASSERT_TRUE(LoadServiceSettings(folder.path()).value());
    EXPECT_FALSE(Debug::Captured("can be read by other users"));

    ::chmod(file.c_str(), 0644);
    // Mode 0644 lets group and others read the file, which brings the warning but does not stop
    // the load.
    const auto shared = LoadServiceSettings(folder.path());
    ASSERT_TRUE(shared.value()) << "still used";
    EXPECT_TRUE(Debug::Captured("can be read by other users"));
    // The capture is not cleared between the two loads, so this covers the lines of both.
    for (const auto& line : Debug::CapturedLines()) {
        EXPECT_EQ(line.text.find("secret"), std::string::npos) << line.text;
    }
}

}  // namespace
}  // namespace rd::test
