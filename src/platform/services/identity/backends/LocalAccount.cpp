// LocalAccount: the local user's name and id, and the two services built on them.
#include "platform/services/identity/backends/LocalAccount.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <random>
#include <string_view>

namespace rd {

namespace {

// FNV-1a, 64 bits: stable across builds and machines, unlike std::hash.
std::uint64_t Fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        // The cast keeps bytes above 127 from being sign-extended, which would alter the upper
        // bits and make the hash depend on whether char is signed.
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

std::string Hex(std::uint64_t value) {
    // Sixteen digits and the terminator. Zero padding keeps the length fixed: 255 becomes
    // 00000000000000ff.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

std::string MachineId() {
    std::string id;
    // If the file cannot be read, the id stays empty and the user id rests on the login name
    // alone.
    std::ifstream("/etc/machine-id") >> id;
    return id;
}

}  // namespace

LocalIdentity LocalIdentity::OfThisUser() {
    LocalIdentity identity;
    std::string login;
    std::string fullName;
    // The strings of the passwd entry point into this buffer, so it must live until they are
    // copied below.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        login = found->pw_name ? found->pw_name : "";
        fullName = found->pw_gecos ? found->pw_gecos : "";
        // Keeps the part before the first comma: "Ann Lee,Room 4" gives "Ann Lee". Without a comma
        // find returns npos and the whole text stays.
        fullName = fullName.substr(0, fullName.find(','));
    }
    if (login.empty()) login = "player";
    identity.displayName = fullName.empty() ? login : fullName;
    // The user id names the player's data, so a change to the prefix, the separators or the hash
    // would cut players off from what they saved.
    identity.userId = "local-" + Hex(Fnv1a("rescue-drive|" + MachineId() + "|" + login));
    std::random_device random;
    // Each draw gives 32 bits: one fills the upper half of the token, the other the lower.
    identity.token = Hex((static_cast<std::uint64_t>(random()) << 32) ^ random());
    return identity;
}

void LocalSocialLogin::Init(InitCallback onInit, HideCallback) {
    initialized_ = true;
    pendingInit_ = std::move(onInit);
}

void LocalSocialLogin::LogInWithReadPermissions(const std::vector<std::string>&,
                                                LoginCallback done) {
    pendingLogin_ = std::move(done);
}

std::optional<SocialAccessToken> LocalSocialLogin::CurrentAccessToken() const {
    if (!loggedIn_) return std::nullopt;
    return SocialAccessToken{identity_->userId, identity_->token};
}

void LocalSocialLogin::Poll() {
    if (pendingInit_) {
        InitCallback onInit = std::move(pendingInit_);
        pendingInit_ = nullptr;
        onInit();
    }
    // Checked after onInit has run, so a login started there is answered in this same poll.
    if (pendingLogin_) {
        LoginCallback done = std::move(pendingLogin_);
        pendingLogin_ = nullptr;
        // Set before the callback, which can then already read the access token.
        loggedIn_ = true;
        done({});
    }
}

LocalCloudAuth::LocalCloudAuth(std::shared_ptr<const LocalIdentity> identity)
    : identity_(std::move(identity)), worker_(std::make_unique<CompletionThread>()) {}

LocalCloudAuth::~LocalCloudAuth() = default;

void LocalCloudAuth::SignInWithCredential(const std::string& socialAccessToken,
                                          SignInCallback done) {
    CloudSignInResult result;
    // This matches only when both services were built on the same LocalIdentity.
    if (socialAccessToken == identity_->token) {
        result.status = CloudSignInResult::Status::Succeeded;
        result.user = {identity_->displayName, identity_->userId};
    } else {
        result.exception = "the credential is not this machine's account";
    }
    // Held until the next Poll, so the completion is not posted from within this call.
    due_.emplace_back(std::move(result), std::move(done));
}

SharedToken LocalCloudAuth::IdToken() const {
    if (!signedIn_) return nullptr;
    // The identity lives as long as this: the token shares its ownership.
    return SharedToken(identity_, &identity_->token);
}

void LocalCloudAuth::Poll() {
    for (auto& [result, done] : due_) {
        // Set before the completion is posted, so IdToken has a token once the caller learns of
        // success. A failed sign-in does not undo an earlier one.
        if (result.status == CloudSignInResult::Status::Succeeded) signedIn_ = true;
        // The status is read above, before the result is moved into the task.
        worker_->Post([result = std::move(result), done = std::move(done)] { done(result); });
    }
    due_.clear();
}

}  // namespace rd
