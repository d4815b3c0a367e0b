// DeviceSocialLogin: the three requests of the device login and the waiting between them.
#include "platform/services/identity/backends/DeviceSocialLogin.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "platform/services/cloud/DatabaseKey.hpp"
#include "platform/services/common/backends/ServiceReply.hpp"

namespace rd {

namespace {

// Runs a login as a chain of requests driven by Poll. The first reply sets prompt_, which makes
// Poll ask for the status at each interval; a token in a status reply leads to the request for the
// user's id, and Finish ends the login whatever the outcome. Each request captures the value of
// login_ at its start, and its reply is ignored once that number has moved on. The asking_ flag
// keeps a second status request from starting while one is unanswered.
constexpr std::chrono::seconds kLongestInterval{60};

}  // namespace

DeviceSocialLogin::DeviceSocialLogin(const ServiceSettings& settings,
                                     std::function<Clock::time_point()> now)
    : settings_(settings), now_(std::move(now)) {}

std::string DeviceSocialLogin::Endpoint(const std::string& path) const {
    return settings_.graphUrl + "/" + settings_.graphVersion + "/" + path;
}

std::string DeviceSocialLogin::AppToken() const {
    return settings_.appId + "|" + settings_.clientToken;
}

void DeviceSocialLogin::Init(InitCallback onInit, HideCallback onHide) {
    // Without both halves of the app token the service stays uninitialized, though onInit is still
    // called.
    initialized_ = !settings_.appId.empty() && !settings_.clientToken.empty();
    onHide_ = std::move(onHide);
    pendingInit_ = std::move(onInit);  // answered at the next poll, as a real start-up would
}

void DeviceSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                                 LoginCallback done) {
    // This must come before done_ is overwritten, so that the earlier caller still hears that its
    // login was cancelled.
    if (done_) Finish({true, {}});  // a newer login replaces the waiting one
    done_ = std::move(done);
    token_.reset();  // a login that ends otherwise leaves no one logged in
    const int login = ++login_;
    std::string scope;
    // Joins with commas and no leading one: "a" and "b" give "a,b", and an empty list gives an
    // empty scope.
    for (const std::string& permission : permissions)
        scope += (scope.empty() ? "" : ",") + permission;
    http_.Start(
        {"POST", Endpoint("device/login"), "application/x-www-form-urlencoded",
         FormBody({{"access_token", AppToken()}, {"scope", scope}}), settings_.timeout},
        [this, login](const HttpResponse& reply) {
            if (login != login_) return;
            const std::optional<nlohmann::json> json = ReplyObject(reply);
            const std::string code = json ? TextMember(*json, "code") : std::string{};
            const std::string userCode = json ? TextMember(*json, "user_code") : std::string{};
            if (code.empty() || userCode.empty()) {
                Finish({false, json ? "the reply holds no login code" : ReplyError(reply)});
                return;
            }
            code_ = code;
            // The wait is capped at 60 seconds: a reply asking for 90 gives 60, one asking for 5
            // keeps 5.
            interval_ = std::min(SecondsMember(*json, "interval", std::chrono::seconds{5}),
                                 kLongestInterval);
            expires_ = now_() + SecondsMember(*json, "expires_in", std::chrono::seconds{420});
            nextAsk_ = now_() + interval_;
            // From here on Poll watches the expiry and asks for the status; until prompt_ is set
            // it does neither.
            prompt_ = DeviceLoginPrompt{userCode, TextMember(*json, "verification_uri")};
            if (onHide_) onHide_(false);
        });
}

void DeviceSocialLogin::AskStatus() {
    asking_ = true;
    const int login = login_;
    http_.Start({"POST", Endpoint("device/login_status"), "application/x-www-form-urlencoded",
                 FormBody({{"access_token", AppToken()}, {"code", code_}}), settings_.timeout},
                [this, login](const HttpResponse& reply) {
                    if (login != login_) return;
                    asking_ = false;
                    const std::optional<nlohmann::json> json = ReplyObject(reply);
                    if (json) {
                        const std::string token = TextMember(*json, "access_token");
                        // The login is not over yet: the prompt stays up and asking_ is set again
                        // until the user's id is known.
                        if (!token.empty()) return AskWhoItIs(token);
                    }
                    // Only the pending and slow-down cases reach the line after the switch and
                    // schedule another question; the others end the login.
                    switch (ErrorSubcode(reply)) {
                        case kPending:
                            break;
                        case kSlowDown:
                            // Doubles the wait up to the cap: 5, 10, 20, 40, 60. The lower bound
                            // matters for an interval of 0, which doubling alone would leave at 0.
                            interval_ = std::min(std::max(interval_ * 2, std::chrono::seconds{1}),
                                                 kLongestInterval);
                            break;
                        case kExpired:
                            return Finish({false, "the login code expired"});
                        case kDeclined:
                            return Finish({false, "the login was declined"});
                        default:
                            return Finish({false, ReplyError(reply)});
                    }
                    nextAsk_ = now_() + interval_;
                });
}

void DeviceSocialLogin::AskWhoItIs(const std::string& accessToken) {
    asking_ = true;
    const int login = login_;
    // The token is percent-encoded because it travels in the query, where a character such as &
    // would cut it short.
    http_.Start(
        {"GET",
         Endpoint("me?fields=id,name&access_token=" + PercentEncode(accessToken)),
         {},
         {},
         settings_.timeout},
        [this, login, accessToken](const HttpResponse& reply) {
            if (login != login_) return;
            asking_ = false;
            const std::optional<nlohmann::json> json = ReplyObject(reply);
            const std::string id = json ? TextMember(*json, "id") : std::string{};
            if (id.empty()) {
                return Finish({false, json ? "the reply names no user" : ReplyError(reply)});
            }
            // Stored before Finish, so the caller's callback already finds IsLoggedIn true and can
            // read the token.
            token_ = SocialAccessToken{id, accessToken};
            Finish({});
        });
}

// The single exit of a login. The state is cleared before the callback runs, so the callback may
// start a new login without having it wiped afterwards.
void DeviceSocialLogin::Finish(SocialLoginResult result) {
    ++login_;  // later replies of this login are dropped
    asking_ = false;
    code_.clear();
    const bool wasShown = prompt_.has_value();
    prompt_.reset();
    // The game is reported as shown only if a prompt had hidden it; a login that fails before its
    // code arrives sends no such call.
    if (wasShown && onHide_) onHide_(true);
    LoginCallback done = std::move(done_);
    // A moved-from std::function has an unspecified state, and done_ being empty is what marks
    // that no login is waiting.
    done_ = nullptr;
    if (done) done(result);
}

void DeviceSocialLogin::CancelLogin() {
    if (done_) Finish({true, {}});
}

void DeviceSocialLogin::Poll() {
    if (pendingInit_) {
        InitCallback onInit = std::move(pendingInit_);
        pendingInit_ = nullptr;
        onInit();
    }
    if (prompt_ && !asking_) {
        const auto now = now_();
        // Expiry is tested first, so a code that has run out is not asked about again even when a
        // question is due.
        if (now >= expires_) {
            Finish({false, "the login code expired"});
        } else if (now >= nextAsk_) {
            AskStatus();
        }
    }
    // Runs even without a prompt, because the reply that creates the prompt comes through this
    // client.
    http_.Poll();
}

}  // namespace rd
