// The device login and the cloud sign-in against their protocols served on 127.0.0.1: codes,
// waiting, expiry and refusal, the worker-thread completion and the token's renewal.
#include <gtest/gtest.h>

#include <ostream>

#include <atomic>
#include <optional>
#include <thread>

#include "PollUntil.hpp"
#include "TestCloudServer.hpp"
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"
#include "platform/services/identity/backends/DeviceSocialLogin.hpp"
#include "platform/services/identity/backends/IdentityCloudAuth.hpp"

namespace rd::test {
namespace {

// Drives the real login and sign-in clients against a local test server and checks what their
// callbacks report. One fixture covers the device login, the other the cloud sign-in; each test
// sets up the server's answers first, starts the operation and then polls until it ends. Cloud
// completions arrive on a worker thread, so they are handed over through atomics. The renewal test
// also passes the sign-in's token to the REST database, to see which token reaches the server.
class DeviceLogin : public ::testing::Test {
  protected:
    DeviceLogin() {
        // The second callback gets false when the game is hidden for the login and true when it is
        // shown again, and the tests compare the whole sequence.
        login.Init([] {}, [this](bool shown) { shownAgain.push_back(shown); });
    }
    // Starts a login and polls until it ends.
    std::optional<SocialLoginResult> LogIn() {
        // Stays empty if the login never ends, which is why callers assert it before reading the
        // result.
        std::optional<SocialLoginResult> outcome;
        login.LogInWithReadPermissions({"public_profile", "email"},
                                       [&](const SocialLoginResult& result) { outcome = result; });
        PollUntil([&] { login.Poll(); }, [&] { return outcome.has_value(); });
        return outcome;
    }

    // Declared before the login because members are built in this order and the login takes its
    // settings from the running server.
    TestCloudServer server;
    DeviceSocialLogin login{server.Settings()};
    std::vector<bool> shownAgain;
};

TEST_F(DeviceLogin, WaitsWhilePendingThenNamesThePlayer) {
    // Each status request takes one answer: 1349174 twice keeps the login waiting, then 0 hands
    // out the token, which makes the three requests checked below.
    server.ScriptDeviceLogin({1349174, 1349174, 0});
    const auto outcome = LogIn();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(outcome->cancelled);
    EXPECT_TRUE(outcome->error.empty()) << outcome->error;
    ASSERT_TRUE(login.IsLoggedIn());
    // The id comes from the server's profile route, not from the answer that carried the token.
    EXPECT_EQ(login.CurrentAccessToken()->userId, "fb-99");
    EXPECT_EQ(login.CurrentAccessToken()->tokenString, "social-token");
    EXPECT_EQ(server.statusAsks(), 3);
    EXPECT_EQ(shownAgain, (std::vector<bool>{false, true})) << "hidden while the code was up";
    EXPECT_FALSE(login.Prompt());
}

TEST_F(DeviceLogin, ShowsTheCodeAndAddressWhileWaiting) {
    // The server grants the token once its script is empty, so a long script keeps the login
    // waiting until it is cancelled.
    server.ScriptDeviceLogin(std::deque<int>(1000, 1349174));
    bool ended = false;
    login.LogInWithReadPermissions({"public_profile", "email"},
                                   [&](const SocialLoginResult&) { ended = true; });
    ASSERT_TRUE(PollUntil([&] { login.Poll(); }, [&] { return login.Prompt().has_value(); }));
    EXPECT_EQ(login.Prompt()->userCode, "ABCD-1234");
    EXPECT_EQ(login.Prompt()->verificationUri, "https://example.test/device");
    login.CancelLogin();
    // No poll runs in between, so the cancel itself must have called the callback.
    EXPECT_TRUE(ended);
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_FALSE(login.Prompt());
}

// The name becomes part of the test's name, and the subcode is the server's last scripted answer.
struct EndCase {
    const char* name;
    int subcode;
    const char* error;
};

class DeviceLoginEnd : public DeviceLogin, public ::testing::WithParamInterface<EndCase> {};

TEST_P(DeviceLoginEnd, EndsWithoutAPlayer) {
    // One waiting answer comes first, so the login ends from the waiting state and not on its
    // first request.
    server.ScriptDeviceLogin({1349174, GetParam().subcode});
    const auto outcome = LogIn();
    ASSERT_TRUE(outcome);
    EXPECT_FALSE(login.IsLoggedIn());
    EXPECT_EQ(outcome->error, GetParam().error);
    EXPECT_EQ(shownAgain, (std::vector<bool>{false, true}));
}

// Named in test listings instead of printed as bytes.
void PrintTo(const EndCase& row, std::ostream* out) {
    *out << row.name;
}

const EndCase kEnds[] = {
    {"Expired", 1349152, "the login code expired"},
    {"Declined", 1349173, "the login was declined"},
};

// GoogleTest wants names of letters, digits and underscores that are unique within the suite, so
// new rows must keep to that.
INSTANTIATE_TEST_SUITE_P(Ends, DeviceLoginEnd, ::testing::ValuesIn(kEnds),
                         [](const auto& info) { return std::string{info.param.name}; });

// Each test creates its own client after setting up the server, since the lifetime of a token is
// fixed when the sign-in is answered.
class CloudSignIn : public ::testing::Test {
  protected:
    // Signs in and waits for the completion, which comes on another thread.
    CloudSignInResult SignIn(IdentityCloudAuth& auth, const std::string& token) {
        std::atomic<bool> done{false};
        CloudSignInResult outcome;
        std::thread::id thread;
        auth.SignInWithCredential(token, [&](const CloudSignInResult& result) {
            outcome = result;
            thread = std::this_thread::get_id();
            // The release store pairs with the acquire load in the polling condition, so the plain
            // outcome and thread id written before it can be read after the wait.
            done.store(true, std::memory_order_release);
        });
        // An ASSERT cannot be used here, because it returns without a value and this function
        // returns a result.
        EXPECT_TRUE(
            PollUntil([&] { auth.Poll(); }, [&] { return done.load(std::memory_order_acquire); }));
        completedElsewhere = thread != std::this_thread::get_id();
        return outcome;
    }

    TestCloudServer server;
    bool completedElsewhere = false;
};

TEST_F(CloudSignIn, ASocialTokenGivesTheUserOnAWorkerThread) {
    IdentityCloudAuth auth(server.Settings());
    const CloudSignInResult result = SignIn(auth, "social-token");
    ASSERT_EQ(result.status, CloudSignInResult::Status::Succeeded) << result.exception;
    EXPECT_EQ(result.user.userId, "uid-7");
    EXPECT_EQ(result.user.displayName, "Kim");
    // The server issues "id-1" at sign-in and "id-2" at renewal, so the text tells which of the
    // two the client holds.
    EXPECT_EQ(TextOf(auth.IdToken()), "id-1");
    EXPECT_TRUE(completedElsewhere);
}

TEST_F(CloudSignIn, ARefusedTokenFailsWithTheServicesMessage) {
    IdentityCloudAuth auth(server.Settings());
    // The server accepts one fixed social token and answers status 400 to others; the client joins
    // that status and the server's message into one text.
    const CloudSignInResult result = SignIn(auth, "stolen-token");
    ASSERT_EQ(result.status, CloudSignInResult::Status::Faulted);
    EXPECT_EQ(result.exception, "HTTP 400: INVALID_IDP_RESPONSE : bad access token");
    EXPECT_FALSE(auth.IdToken());
}

TEST_F(CloudSignIn, AnOlderSignInIsCancelledByANewerOne) {
    IdentityCloudAuth auth(server.Settings());
    // Atomic because the callback may run on a worker thread while the test reads the count.
    std::atomic<int> cancelled{0};
    auth.SignInWithCredential("social-token", [&](const CloudSignInResult& result) {
        if (result.status == CloudSignInResult::Status::Canceled) ++cancelled;
    });
    // Started without a poll in between, so the first sign-in is still open when this one replaces
    // it.
    const CloudSignInResult newer = SignIn(auth, "social-token");
    EXPECT_EQ(newer.status, CloudSignInResult::Status::Succeeded);
    // The cancellation may arrive after the newer success, so it gets its own wait.
    EXPECT_TRUE(PollUntil([&] { auth.Poll(); }, [&] { return cancelled.load() == 1; }));
}

TEST_F(CloudSignIn, ATokenAboutToExpireIsRenewedAndTheDatabaseUsesTheNewOne) {
    server.authExpiresIn = "60";  // inside the renewal margin at once
    IdentityCloudAuth auth(server.Settings());
    ASSERT_EQ(SignIn(auth, "social-token").status, CloudSignInResult::Status::Succeeded);
    // No call asks for the renewal; polling alone must start it. The renewed token lasts 3600
    // seconds, so no second renewal follows at once and the count stays at one.
    ASSERT_TRUE(PollUntil([&] { auth.Poll(); }, [&] { return TextOf(auth.IdToken()) == "id-2"; }));
    EXPECT_EQ(server.refreshes(), 1);
    // The database receives a function that returns the token, and the last check confirms that
    // the server saw the renewed one.
    RestCloudDatabase database(server.Settings(), [&] { return auth.IdToken(); });
    const auto write = database.Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{2}});
    ASSERT_TRUE(PollUntil([&] { database.Poll(); }, [&] { return write->IsCompleted(); }));
    EXPECT_TRUE(write->IsCompletedSuccessfully()) << write->Exception();
    EXPECT_EQ(server.lastIdToken(), "id-2");
}

// A lifetime of centuries once overflowed the expiry time: the token looked expired at once (or
// the sanitizer stopped the run). It is held as a day, so nothing is renewed yet.
TEST_F(CloudSignIn, ALifetimeOfCenturiesNeitherOverflowsNorRenewsAtOnce) {
    // Turned into milliseconds this would be about 10^20, while a signed 64-bit count ends near
    // 9.2 * 10^18.
    server.authExpiresIn = "99999999999999999";
    IdentityCloudAuth auth(server.Settings());
    ASSERT_EQ(SignIn(auth, "social-token").status, CloudSignInResult::Status::Succeeded);
    // Polling is what starts a renewal, so these rounds give a token wrongly taken as expired the
    // chance to be renewed.
    for (int frame = 0; frame < 20; ++frame)
        auth.Poll();
    EXPECT_EQ(server.refreshes(), 0);
    EXPECT_EQ(TextOf(auth.IdToken()), "id-1");
}

}  // namespace
}  // namespace rd::test
