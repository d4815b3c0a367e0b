// HttpClient against the database server on 127.0.0.1: the sockets are worked on the client's
// own thread, yet every reply reaches its caller inside Poll, on the polling thread. Also run
// under ThreadSanitizer (./test --sanitize).
#include "platform/services/common/backends/HttpClient.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "PollUntil.hpp"
#include "TestCloudServer.hpp"
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"

namespace rd::test {
namespace {

std::string CarSelUrl(const TestCloudServer& server) {
    return server.Settings().databaseUrl + "/Users/uid-7/CarSel.json?auth=id-1";
}

HttpRequest Get(std::string url) {
    HttpRequest request;
    request.url = std::move(url);
    return request;
}

TEST(HttpClient, AReplyWaitsForPollAndIsCalledBackOnThePollingThread) {
    TestCloudServer server;
    HttpClient client;
    std::optional<HttpResponse> reply;
    std::thread::id calledOn;
    client.Start({"PUT", CarSelUrl(server), "application/json", "3"},
                 [&](const HttpResponse& response) {
                     reply = response;
                     calledOn = std::this_thread::get_id();
                 });
    EXPECT_EQ(client.inFlight(), 1u);

    // The write lands on the server without any Poll, and still nothing is called back.
    ASSERT_TRUE(PollUntil([] {}, [&] { return server.puts() == 1; }));
    std::this_thread::sleep_for(std::chrono::milliseconds{20});
    EXPECT_FALSE(reply.has_value());
    EXPECT_EQ(client.inFlight(), 1u);

    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return reply.has_value(); }));
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "3");
    EXPECT_EQ(calledOn, std::this_thread::get_id());
    EXPECT_EQ(client.inFlight(), 0u);
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["CarSel"], 3);
}

// The device login and the database read both start their next request from a callback.
TEST(HttpClient, ACallbackStartsTheNextRequestAndAPollWithNoTimeLeftStillCallsOneBack) {
    TestCloudServer server;
    HttpClient client;
    std::vector<int> statuses;
    std::function<void(const HttpResponse&)> next = [&](const HttpResponse& response) {
        statuses.push_back(response.status);
        if (statuses.size() < 3) client.Start(Get(CarSelUrl(server)), next);
    };
    client.Start(Get(CarSelUrl(server)), next);
    ASSERT_TRUE(PollUntil([&] { client.Poll(std::chrono::microseconds{0}); },
                          [&] { return statuses.size() == 3 && client.inFlight() == 0; }));
    EXPECT_EQ(statuses, (std::vector<int>{200, 200, 200}));
    EXPECT_EQ(server.gets(), 3);
}

// The requests of a burst share the end of their address (the token, as a save's writes do): the
// server refuses a write whose token did not arrive whole.
TEST(HttpClient, ABurstBeyondTheTransfersAtOnceIsAllCalledBackOnce) {
    TestCloudServer server;
    HttpClient client;
    constexpr int kRequests = 3 * static_cast<int>(HttpClient::kActiveTransfers) + 5;
    const auto token = std::make_shared<const std::string>("id-1");
    std::vector<int> calls(kRequests, 0);
    for (int i = 0; i < kRequests; ++i) {
        client.Start(
            {"PUT",
             server.Settings().databaseUrl + "/Users/uid-7/Child(" + std::to_string(i) +
                 ").json?auth=",
             "application/json", std::to_string(i), std::chrono::milliseconds{10000}, token},
            [&calls, i](const HttpResponse& response) {
                if (response.status == 200) ++calls[i];
            });
    }
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return client.inFlight() == 0; }));
    EXPECT_EQ(calls, std::vector<int>(kRequests, 1));
    EXPECT_EQ(server.puts(), kRequests);
    EXPECT_EQ(server.Tree()["Users"]["uid-7"]["Child(" + std::to_string(kRequests - 1) + ")"],
              kRequests - 1);
    EXPECT_LE(server.connections(), static_cast<std::size_t>(HttpClient::kConnectionsPerHost));
}

// A read of megabytes is parsed where it arrives, and the frame's callback finds it done.
TEST(HttpClient, ADigestWorksOnTheReplyOnTheTransferThreadBeforeTheCallback) {
    TestCloudServer server;
    server.SetTree({{"Users", {{"uid-7", {{"CarSel", 3}}}}}});
    HttpClient client;
    std::thread::id digestedOn;
    std::optional<HttpResponse> reply;
    HttpRequest request = Get(CarSelUrl(server));
    request.digest = [&](HttpResponse& arrived) {
        digestedOn = std::this_thread::get_id();
        arrived.body = "digested " + arrived.body;
    };
    client.Start(std::move(request), [&](const HttpResponse& response) { reply = response; });
    ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return reply.has_value(); }));
    EXPECT_EQ(reply->status, 200);
    EXPECT_EQ(reply->body, "digested 3");
    EXPECT_NE(digestedOn, std::thread::id{});
    EXPECT_NE(digestedOn, std::this_thread::get_id());
}

// The database's reads go through both: parsed on the transfer thread, freed on the database's
// own, and whole in a snapshot kept after the database has gone.
TEST(HttpClient, ADatabaseReadIsParsedAndFreedOffThePollingThread) {
    TestCloudServer server;
    nlohmann::json node = {{"CarSel", 2}};
    for (int i = 0; i < 500; ++i)
        node["Note(" + std::to_string(i) + ")"] = std::string(1000, 'n');
    server.SetTree({{"Users", {{"uid-7", node}}}});
    std::optional<RestCloudDatabase> database;
    database.emplace(server.Settings(), [] { return Token("id-1"); });
    TaskPtr<DataSnapshot> read;
    for (int i = 0; i < 3; ++i) {
        read = database->Get({"Users", "uid-7"});
        ASSERT_TRUE(PollUntil([&] { database->Poll(); }, [&] { return read->IsCompleted(); }));
        ASSERT_TRUE(read->IsCompletedSuccessfully()) << read->Exception();
        EXPECT_EQ(read->Result().Child("Note(499)").ValueText(), std::string(1000, 'n'));
    }
    const DataSnapshot kept = read->Result().Child("CarSel");
    read.reset();
    database.reset();
    EXPECT_EQ(kept.ValueText(), "2");
}

TEST(HttpClient, DroppingTheClientMidReplyCallsNothingBack) {
    TestCloudServer server;
    server.fault = Fault::Slow;
    server.slowReply = std::chrono::milliseconds{300};
    std::atomic<int> calls{0};
    {
        HttpClient client;
        for (int i = 0; i < 2; ++i)
            client.Start(Get(CarSelUrl(server)), [&](const HttpResponse&) { ++calls; });
        ASSERT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return server.connections() >= 1; }));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds{400});
    EXPECT_EQ(calls.load(), 0);
}

}  // namespace
}  // namespace rd::test
