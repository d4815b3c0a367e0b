// IdentityCloudAuth: the cloud sign-in over its REST protocol: accounts:signInWithIdp with the
// social access token, and the ID token renewed with the refresh token before it runs out.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/services/common/CompletionThread.hpp"
#include "platform/services/common/ServiceSettings.hpp"
#include "platform/services/common/backends/HttpClient.hpp"
#include "platform/services/identity/CloudAuth.hpp"

namespace rd {

// Completions are delivered on a worker thread of its own. The tokens stay in memory.
class IdentityCloudAuth : public CloudAuth {
  public:
    using Clock = std::chrono::steady_clock;
    // Renewed this long before the ID token expires.
    static constexpr std::chrono::seconds kRenewAhead{300};
    static constexpr std::chrono::seconds kRenewRetry{30};

    explicit IdentityCloudAuth(const ServiceSettings& settings,
                               std::function<Clock::time_point()> now = Clock::now);
    ~IdentityCloudAuth() override;

    void SignInWithCredential(const std::string& socialAccessToken, SignInCallback done) override;
    SharedToken IdToken() const override;
    void Poll() override;

  private:
    struct Tokens {
        SharedToken idToken;
        std::string refreshToken;
        Clock::time_point expires;
    };
    void Deliver(SignInCallback done, CloudSignInResult result);
    void Renew();

    ServiceSettings settings_;
    std::function<Clock::time_point()> now_;
    HttpClient http_;
    std::optional<Tokens> tokens_;
    bool renewing_ = false;
    Clock::time_point renewAfter_{};
    int attempt_ = 0;  // a newer sign-in cancels the older one
    std::unique_ptr<CompletionThread> worker_;
};

}  // namespace rd
