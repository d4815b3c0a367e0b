// TLS verification of the services' HTTP client against HTTPS servers started in the test: an
// untrusted certificate and a certificate for another host are refused before any request is
// sent, and the failure reaches the log as one line holding no secret.
#include <gtest/gtest.h>

#include <atomic>
#include <optional>
#include <string>

#include "PollUntil.hpp"
#include "TestCloudServer.hpp"
#include "TestTlsServer.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/cloud/backends/RestCloudDatabase.hpp"
#include "platform/services/common/backends/HttpClient.hpp"
#include "platform/services/identity/backends/IdentityCloudAuth.hpp"

namespace rd::test {
namespace {

// What libcurl says of a certificate it does not accept, whether untrusted or for another host.
constexpr const char* kCertificateRefused = "SSL peer certificate or SSH remote key was not OK";

HttpResponse Fetch(HttpClient& client, const std::string& url) {
    std::optional<HttpResponse> reply;
    client.Start({"GET", url, {}, {}, std::chrono::milliseconds{5000}},
                 [&](const HttpResponse& response) { reply = response; });
    EXPECT_TRUE(PollUntil([&] { client.Poll(); }, [&] { return reply.has_value(); }));
    return reply.value_or(HttpResponse{});
}

TEST(TlsVerification, ASelfSignedCertificateIsRefusedBeforeTheRequestLeaves) {
    TestTlsServer server("127.0.0.1", TestTlsServer::Issuer::Self);
    HttpClient client;
    const HttpResponse reply = Fetch(client, server.BaseUrl() + "/db/Users.json?auth=id-1");
    EXPECT_EQ(reply.status, 0);
    EXPECT_EQ(reply.error, kCertificateRefused);
    EXPECT_EQ(server.requests(), 0);
}

// With the server's authority trusted, only the certificate's host name decides: the one for
// 127.0.0.1 is accepted (so the refusal below is not a fault of the test's certificates), the
// one for another name is refused.
TEST(TlsVerification, UnderATrustedAuthorityACertificateForAnotherHostIsRefused) {
    struct Case {
        const char* certifiedHost;
        bool accepted;
    };
    for (const Case& test : {Case{"127.0.0.1", true}, Case{"other.test", false}}) {
        SCOPED_TRACE(test.certifiedHost);
        TestTlsServer server(test.certifiedHost, TestTlsServer::Issuer::Authority);
        HttpClient client(server.authorityPem());
        const HttpResponse reply = Fetch(client, server.BaseUrl() + "/v1/token?key=test-key");
        if (test.accepted) {
            EXPECT_EQ(reply.status, 200) << reply.error;
            EXPECT_EQ(server.requests(), 1);
        } else {
            EXPECT_EQ(reply.status, 0);
            EXPECT_EQ(reply.error, kCertificateRefused);
            EXPECT_EQ(server.requests(), 0);
        }
    }
}

// Signed in over the plain test server, the token is renewed at an endpoint behind an untrusted
// certificate: the renewal fails, is logged once in one line without the API key, the tokens or
// the address, and the old token stays in use.
TEST(TlsVerification, ARefusedRenewalIsLoggedInOneLineWithoutSecrets) {
    TestCloudServer cloud;
    cloud.authExpiresIn = "60";  // inside the renewal margin at once
    TestTlsServer tokenServer("127.0.0.1", TestTlsServer::Issuer::Self);
    ServiceSettings settings = cloud.Settings();
    settings.tokenUrl = tokenServer.BaseUrl();
    IdentityCloudAuth auth(settings);
    std::atomic<bool> signedIn{false};
    auth.SignInWithCredential("social-token", [&](const CloudSignInResult& result) {
        EXPECT_EQ(result.status, CloudSignInResult::Status::Succeeded) << result.exception;
        signedIn.store(true, std::memory_order_release);
    });
    ASSERT_TRUE(
        PollUntil([&] { auth.Poll(); }, [&] { return signedIn.load(std::memory_order_acquire); }));
    ASSERT_EQ(TextOf(auth.IdToken()), "id-1");

    Debug::ClearCapture();
    const std::string renewalFailed = "Cloud sign-in: the ID token could not be renewed";
    ASSERT_TRUE(PollUntil([&] { auth.Poll(); }, [&] { return Debug::Captured(renewalFailed); }));
    std::vector<std::string> lines;
    for (const auto& line : Debug::CapturedLines()) {
        if (line.text.find(renewalFailed) != std::string::npos) lines.push_back(line.text);
    }
    ASSERT_EQ(lines.size(), 1u);
    // The reason alone: no "?key=test-key", no refresh token, no host or path.
    EXPECT_EQ(lines.front(), renewalFailed + ": " + kCertificateRefused);
    EXPECT_EQ(TextOf(auth.IdToken()), "id-1");
    EXPECT_EQ(tokenServer.requests(), 0);
}

// A cloud write's failure is what the save logs for its child: it says why, never the address
// with its auth= token.
TEST(TlsVerification, ARefusedDatabaseWriteFailsWithTheReasonAloneInItsMessage) {
    TestTlsServer server("127.0.0.1", TestTlsServer::Issuer::Self);
    ServiceSettings settings;
    settings.databaseUrl = server.BaseUrl() + "/db";
    RestCloudDatabase database(settings, [] { return Token("id-secret"); });
    const auto write = database.Set({"Users", "uid-7", "CarSel"}, CloudValue{std::int32_t{2}});
    ASSERT_TRUE(PollUntil([&] { database.Poll(); }, [&] { return write->IsCompleted(); }));
    ASSERT_TRUE(write->IsFaulted());
    EXPECT_EQ(write->Exception(), kCertificateRefused);
    EXPECT_EQ(server.requests(), 0);
}

}  // namespace
}  // namespace rd::test
