// DeviceSocialLogin: the social network's login for devices: a code the player types on
// another device, polled for until the player confirms, declines or lets it expire.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/common/ServiceSettings.hpp"
#include "platform/services/common/backends/HttpClient.hpp"
#include "platform/services/identity/SocialLogin.hpp"

namespace rd {

// POST <graph>/<version>/device/login gives the code; device/login_status is asked every
// `interval` seconds; GET <graph>/<version>/me?fields=id,name names the player. While the code
// is shown the game counts as hidden.
class DeviceSocialLogin : public SocialLogin {
  public:
    using Clock = std::chrono::steady_clock;
    // Error subcodes of login_status.
    static constexpr int kPending = 1349174;
    static constexpr int kSlowDown = 1349172;
    static constexpr int kExpired = 1349152;
    static constexpr int kDeclined = 1349173;

    explicit DeviceSocialLogin(const ServiceSettings& settings,
                               std::function<Clock::time_point()> now = Clock::now);

    bool IsInitialized() const override { return initialized_; }
    void Init(InitCallback onInit, HideCallback onHide) override;
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback done) override;
    bool IsLoggedIn() const override { return token_.has_value(); }
    std::optional<SocialAccessToken> CurrentAccessToken() const override { return token_; }
    std::optional<DeviceLoginPrompt> Prompt() const override { return prompt_; }
    void CancelLogin() override;
    void Poll() override;

  private:
    void AskStatus();
    void AskWhoItIs(const std::string& accessToken);
    void Finish(SocialLoginResult result);
    std::string Endpoint(const std::string& path) const;
    std::string AppToken() const;

    ServiceSettings settings_;
    std::function<Clock::time_point()> now_;
    HttpClient http_;
    bool initialized_ = false;
    InitCallback pendingInit_;
    HideCallback onHide_;
    LoginCallback done_;
    std::optional<SocialAccessToken> token_;
    std::optional<DeviceLoginPrompt> prompt_;
    std::string code_;  // the device code: a secret of the waiting login
    std::chrono::seconds interval_{5};
    Clock::time_point nextAsk_{};
    Clock::time_point expires_{};
    bool asking_ = false;
    int login_ = 0;  // replies of an ended login are dropped
};

}  // namespace rd
