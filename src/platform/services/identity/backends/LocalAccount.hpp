// LocalAccount: the embedded social login and cloud sign-in: the account of this machine's
// user, with no network, for a game that has no service settings.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/services/common/CompletionThread.hpp"
#include "platform/services/identity/CloudAuth.hpp"
#include "platform/services/identity/SocialLogin.hpp"

namespace rd {

// Who is signed in: the login name of this machine's user and a stable id derived from it
// and the machine's id; the same user on the same machine always gets the same id.
struct LocalIdentity {
    std::string displayName;
    std::string userId;
    std::string token;  // made fresh for each run of the program

    static LocalIdentity OfThisUser();
};

// Logs in at the next poll, without asking: the player is the machine's user.
class LocalSocialLogin : public SocialLogin {
  public:
    explicit LocalSocialLogin(std::shared_ptr<const LocalIdentity> identity)
        : identity_(std::move(identity)) {}

    bool IsInitialized() const override { return initialized_; }
    void Init(InitCallback onInit, HideCallback onHide) override;
    void ActivateApp() override {}
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback done) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    void Poll() override;

  private:
    std::shared_ptr<const LocalIdentity> identity_;
    bool initialized_ = false;
    bool loggedIn_ = false;
    InitCallback pendingInit_;
    LoginCallback pendingLogin_;
};

// Accepts the local login's token and names the user by the local id; completions come on a
// worker thread, as the real service's do.
class LocalCloudAuth : public CloudAuth {
  public:
    explicit LocalCloudAuth(std::shared_ptr<const LocalIdentity> identity);
    ~LocalCloudAuth() override;

    void SignInWithCredential(const std::string& socialAccessToken, SignInCallback done) override;
    SharedToken IdToken() const override;
    void Poll() override;

  private:
    std::shared_ptr<const LocalIdentity> identity_;
    bool signedIn_ = false;
    std::vector<std::pair<CloudSignInResult, SignInCallback>> due_;
    std::unique_ptr<CompletionThread> worker_;
};

}  // namespace rd
