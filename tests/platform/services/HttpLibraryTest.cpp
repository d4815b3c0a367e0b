// The HTTP library is opened by the first request, not by the program's start nor by making a
// client; a library that is missing, or is not libcurl, fails every request as an unreachable
// server would, with one line in the log that names it.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "PollUntil.hpp"
#include "TestCloudServer.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/common/backends/CurlLibrary.hpp"
#include "platform/services/common/backends/HttpClient.hpp"

namespace rd::test {
namespace {

// Checks when the HTTP library enters the process and what callers see when it cannot be used.
// HttpLibraryIsLoaded asks the loader about the library without loading it, so the first test
// holds only if nothing in the process has loaded it before. The other tests hand a file name to
// OpenCurlLibrary, or to HttpClient through its options, and judge the error text, the replies and
// the captured log.
bool HttpLibraryIsLoaded() {
    void* loaded = dlopen(kCurlLibraryFile, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded) dlclose(loaded);  // only the reference NOLOAD took
    return loaded != nullptr;
}

TEST(HttpLibrary, IsOpenedByTheFirstRequestNotByTheClient) {
    ASSERT_FALSE(HttpLibraryIsLoaded()) << "this test program must not link libcurl";
    TestCloudServer server;
    HttpClient client;
    EXPECT_FALSE(HttpLibraryIsLoaded());

    std::optional<HttpResponse> reply;
    client.Start({"PUT", server.Settings().databaseUrl + "/Users/uid-7/CarSel.json?auth=id-1",
                  "application/json", "2"},
                 [&](const HttpResponse& response) { reply = response; });
    // Checked before any Poll: the library has to be open by the time Start returns.
    EXPECT_TRUE(HttpLibraryIsLoaded());
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return reply.has_value(); }));
    EXPECT_EQ(reply->status, 200) << reply->error;
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["CarSel"], 2);
}

TEST(HttpLibrary, OpeningSaysWhatIsWrongWithTheLibrary) {
    struct Case {
        const char* file;
        const char* failure;  // null: opens
    };
    // libc.so.6 loads without trouble but has none of curl's functions, so it reaches the check
    // for missing functions, while the first name already fails at loading.
    const Case cases[] = {
        {"libcurl-not-installed.so.4", "cannot load libcurl-not-installed.so.4 ("},
        {"libc.so.6", "libc.so.6 lacks curl_version_info, curl_global_init, curl_easy_init"},
        {kCurlLibraryFile, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const Result<CurlLibrary> opened = OpenCurlLibrary(test.file);
        if (!test.failure) {
            ASSERT_TRUE(opened) << opened.error();
            EXPECT_NE(opened->easy_init, nullptr);
            EXPECT_NE(opened->free, nullptr);
        } else {
            ASSERT_FALSE(opened);
            // Searching backwards from position 0 can match only at the very start, so the error
            // must begin with this text. What follows it, such as the words after the open
            // bracket, is left free.
            EXPECT_EQ(opened.error().rfind(test.failure, 0), 0u) << opened.error();
        }
    }
}

TEST(HttpLibrary, WithoutItEveryRequestFailsAtTheNextPollAndTheLogSaysSoOnce) {
    Debug::ClearCapture();
    HttpClient client(HttpClientOptions{.library = "libcurl-not-installed.so.4"});
    std::vector<HttpResponse> replies;
    int digested = 0;
    for (int i = 0; i < 2; ++i) {
        HttpRequest request;
        // The request fails for want of a library before any connection is tried, so nothing has
        // to listen here. The token in the address is there for the log check below.
        request.url = "http://127.0.0.1:9/Users.json?auth=secret-token";
        request.digest = [&](HttpResponse&) { ++digested; };
        client.Start(std::move(request),
                     [&](const HttpResponse& response) { replies.push_back(response); });
    }
    // A request that cannot be sent still keeps the order of one that can: it counts as in flight
    // after Start and is answered inside Poll.
    EXPECT_TRUE(replies.empty()) << "called back inside Start";
    EXPECT_EQ(client.inFlight(), 2u);

    client.Poll();
    ASSERT_EQ(replies.size(), 2u);
    for (const HttpResponse& reply : replies) {
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.error.rfind("no HTTP library: cannot load libcurl-not-installed.so.4", 0),
                  0u)
            << reply.error;
    }
    // The digest runs on failed replies too, once for each of the two requests, so it must cope
    // with a reply of status 0.
    EXPECT_EQ(digested, 2);
    EXPECT_EQ(client.inFlight(), 0u);
    int logged = 0;
    for (const auto& line : Debug::CapturedLines()) {
        // Lines about other things may be captured as well. Only those naming the library count,
        // and two failed requests must leave just one.
        if (line.text.find("libcurl-not-installed.so.4") == std::string::npos) continue;
        ++logged;
        EXPECT_EQ(line.level, LogLevel::Error);
        EXPECT_NE(line.text.find("Online services: cannot load"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find("until Debian's libcurl4 is installed"), std::string::npos);
        EXPECT_EQ(line.text.find("secret-token"), std::string::npos);
    }
    EXPECT_EQ(logged, 1);
}

}  // namespace
}  // namespace rd::test
