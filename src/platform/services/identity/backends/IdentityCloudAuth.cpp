// IdentityCloudAuth: the sign-in request, its reply, and the renewal of the ID token.
#include "platform/services/identity/backends/IdentityCloudAuth.hpp"

#include <nlohmann/json.hpp>

#include "platform/core/Debug.hpp"
#include "platform/services/cloud/DatabaseKey.hpp"
#include "platform/services/common/backends/ServiceReply.hpp"

namespace rd {

// Trades a social access token for cloud tokens and keeps the ID token fresh. SignInWithCredential
// sends the request; a good reply fills tokens_, and every outcome goes through Deliver to the
// worker thread. Poll starts a renewal when the expiry is near, and IdToken hands out whichever
// token is current. The tokens are touched by the reply handlers and Poll, not by the worker,
// which is given only the callback and its result.
IdentityCloudAuth::IdentityCloudAuth(const ServiceSettings& settings,
                                     std::function<Clock::time_point()> now)
    : settings_(settings), now_(std::move(now)), worker_(std::make_unique<CompletionThread>()) {}

IdentityCloudAuth::~IdentityCloudAuth() = default;

// The callback and result are moved into the task, so it needs nothing from this object when it
// runs.
void IdentityCloudAuth::Deliver(SignInCallback done, CloudSignInResult result) {
    worker_->Post([done = std::move(done), result = std::move(result)] { done(result); });
}

void IdentityCloudAuth::SignInWithCredential(const std::string& socialAccessToken,
                                             SignInCallback done) {
    const int attempt = ++attempt_;
    nlohmann::json body{
        {"postBody",
         FormBody({{"access_token", socialAccessToken}, {"providerId", "facebook.com"}})},
        {"requestUri", "http://localhost"},
        {"returnSecureToken", true},
    };
    HttpRequest request{
        "POST",
        settings_.authUrl + "/v1/accounts:signInWithIdp?key=" + PercentEncode(settings_.apiKey),
        "application/json", body.dump(), settings_.timeout};
    http_.Start(std::move(request), [this, attempt, done](const HttpResponse& reply) {
        CloudSignInResult result;
        // An overtaken sign-in leaves tokens_ alone, but its caller is still answered, with
        // Canceled.
        if (attempt != attempt_) {
            result.status = CloudSignInResult::Status::Canceled;
            Deliver(done, std::move(result));
            return;
        }
        const std::optional<nlohmann::json> json = ReplyObject(reply);
        const std::string userId = json ? TextMember(*json, "localId") : std::string{};
        const std::string idToken = json ? TextMember(*json, "idToken") : std::string{};
        if (userId.empty() || idToken.empty()) {
            // The status is not set here because a new result starts as Faulted.
            result.exception = json ? "HTTP " + std::to_string(reply.status) +
                                          ": the reply holds no signed-in user"
                                    : ReplyError(reply);
            Deliver(done, std::move(result));
            return;
        }
        // Stored before the result is delivered, so a caller told of success can count on IdToken
        // having a token.
        tokens_ =
            Tokens{std::make_shared<const std::string>(idToken), TextMember(*json, "refreshToken"),
                   now_() + TokenLifetime(TextMember(*json, "expiresIn"))};
        // Clears the retry delay that a failed renewal of the earlier tokens may have left.
        renewAfter_ = {};
        result.status = CloudSignInResult::Status::Succeeded;
        result.user = {TextMember(*json, "displayName"), userId};
        Deliver(done, std::move(result));
    });
}

SharedToken IdentityCloudAuth::IdToken() const {
    if (!tokens_) return nullptr;
    return tokens_->idToken;
}

void IdentityCloudAuth::Renew() {
    // Blocks further renewals until the reply, since Poll would otherwise start one every frame.
    renewing_ = true;
    HttpRequest request{
        "POST", settings_.tokenUrl + "/v1/token?key=" + PercentEncode(settings_.apiKey),
        "application/x-www-form-urlencoded",
        FormBody({{"grant_type", "refresh_token"}, {"refresh_token", tokens_->refreshToken}}),
        settings_.timeout};
    http_.Start(std::move(request), [this](const HttpResponse& reply) {
        renewing_ = false;
        const std::optional<nlohmann::json> json = ReplyObject(reply);
        const std::string idToken = json ? TextMember(*json, "id_token") : std::string{};
        if (!tokens_) return;
        if (idToken.empty()) {
            Debug::LogWarning("Cloud sign-in: the ID token could not be renewed: ",
                              json ? "the reply holds no token" : ReplyError(reply));
            // The old token stays in use, and Poll waits 30 seconds before it tries again.
            renewAfter_ = now_() + kRenewRetry;
            return;
        }
        // A new string replaces the old one instead of changing it, as requests may still share
        // the old one.
        tokens_->idToken = std::make_shared<const std::string>(idToken);
        // A reply without a refresh token keeps the present one; overwriting it with an empty
        // string would end all renewals.
        if (std::string refresh = TextMember(*json, "refresh_token"); !refresh.empty()) {
            tokens_->refreshToken = std::move(refresh);
        }
        tokens_->expires = now_() + TokenLifetime(TextMember(*json, "expires_in"));
    });
}

void IdentityCloudAuth::Poll() {
    if (tokens_ && !renewing_ && !tokens_->refreshToken.empty()) {
        const auto now = now_();
        // With a lifetime of 3600 seconds, renewal starts 3300 seconds in, unless a failed try set
        // a later renewAfter_.
        if (now + kRenewAhead >= tokens_->expires && now >= renewAfter_) Renew();
    }
    http_.Poll();
}

}  // namespace rd
