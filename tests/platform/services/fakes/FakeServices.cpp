// FakeServices: the scripted answers of the three stand-ins.
#include "platform/services/fakes/FakeServices.hpp"

#include <nlohmann/json.hpp>

namespace rd {

// ---- Social login: answers as told, after a delay or when released. ----

void FakeSocialLogin::Init(InitCallback onInit, HideCallback onHide) {
    // Only stored here; Poll makes the call, so the caller never gets its answer from inside Init.
    pendingInit_ = std::move(onInit);
    onHide_ = std::move(onHide);
}

void FakeSocialLogin::LogInWithReadPermissions(const std::vector<std::string>& asked,
                                               LoginCallback done) {
    permissions = asked;
    ++logins;
    // Replaces the callback of a login still in progress, which is then never answered.
    done_ = std::move(done);
    loggedIn_ = false;
    framesLeft_ = delayFrames;
    waiting_ = waitWithPrompt.has_value();
    // Reports the game as hidden while the prompt is up; Release or CancelLogin reports it visible
    // again.
    if (waiting_ && onHide_) onHide_(false);
}

std::optional<SocialAccessToken> FakeSocialLogin::CurrentAccessToken() const {
    if (!loggedIn_) return std::nullopt;
    return token;
}

std::optional<DeviceLoginPrompt> FakeSocialLogin::Prompt() const {
    return waiting_ ? waitWithPrompt : std::nullopt;
}

void FakeSocialLogin::Release() {
    // Does not answer by itself: it lets Poll start counting framesLeft_, which stands still while
    // waiting_ is set.
    waiting_ = false;
    if (onHide_ && done_) onHide_(true);
}

void FakeSocialLogin::CancelLogin() {
    if (!done_) return;
    // Remembered because waiting_ is cleared before onHide_ runs, so Prompt() is already empty
    // inside that callback.
    const bool shown = waiting_;
    waiting_ = false;
    if (shown && onHide_) onHide_(true);
    Respond(true);
}

void FakeSocialLogin::Respond(bool cancelled) {
    // Cancelling wins over the scripted answer, even LogIn.
    loggedIn_ = !cancelled && answer == Answer::LogIn;
    LoginCallback done = std::move(done_);
    // Cleared before the call, so a callback that starts another login does not have its new done_
    // wiped afterwards.
    done_ = nullptr;
    SocialLoginResult result;
    result.cancelled = cancelled || answer == Answer::Cancel;
    if (!loggedIn_ && !result.cancelled) result.error = failure;
    done(result);
}

void FakeSocialLogin::Poll() {
    if (pendingInit_) {
        // Set before onInit runs, so the callback already sees the outcome.
        initialized_ = initSucceeds;
        InitCallback onInit = std::move(pendingInit_);
        pendingInit_ = nullptr;
        onInit();
    }
    // The count is tested before it drops: a delay of 0 answers at the first Poll, a delay of 2 at
    // the third.
    if (done_ && !waiting_ && framesLeft_-- <= 0) Respond(false);
}

// ---- Cloud sign-in: the outcome it is told, on the main or a worker thread. ----

void FakeCloudAuth::SignInWithCredential(const std::string& socialAccessToken,
                                         SignInCallback done) {
    credentials.push_back(socialAccessToken);
    pending_.push_back({std::move(done), delayFrames});
}

void FakeCloudAuth::Deliver(SignInCallback done) {
    CloudSignInResult result;
    result.status = outcome;
    if (outcome == Status::Faulted) result.exception = exception;
    if (outcome == Status::Succeeded) {
        result.user = user;
        // Set before the callback is run or posted, so IdToken() already has a token when the
        // callback asks. A later failed outcome does not clear it here.
        signedIn_ = true;
    }
    if (!fromWorkerThread) {
        done(result);
        return;
    }
    // Created at the first worker delivery and reused for later ones.
    if (!worker_) worker_ = std::make_unique<CompletionThread>();
    worker_->Post([done = std::move(done), result] { done(result); });
}

void FakeCloudAuth::Release() {
    // Delivers everything at once, whatever hold and the remaining frames say. Taking the list
    // first leaves sign-ins started by a callback pending.
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& sign : due)
        Deliver(std::move(sign.done));
}

void FakeCloudAuth::Drain() {
    if (worker_) worker_->Drain();
}

SharedToken FakeCloudAuth::IdToken() const {
    static const SharedToken token = std::make_shared<const std::string>("fake-id-token");
    return signedIn_ ? token : nullptr;
}

void FakeCloudAuth::Poll() {
    // Frames do not count down while held.
    if (hold) return;
    std::vector<Pending> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->framesLeft-- <= 0) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    // Delivered after the scan, because a callback may add to pending_ and invalidate the
    // iterator.
    for (Pending& sign : due)
        Deliver(std::move(sign.done));
}

// ---- Database: a JSON tree in memory. ----

struct FakeCloudDatabase::Tree {
    nlohmann::json root;
};

namespace {

// Without create, returns null at the first missing key and changes nothing. With create, anything
// on the way that is not an object is replaced by one: writing to {"a","b"} while "a" holds 5
// discards the 5. An empty path gives the root.
nlohmann::json* Walk(nlohmann::json& root, const std::vector<std::string>& path, bool create) {
    nlohmann::json* node = &root;
    for (const std::string& key : path) {
        if (!create && (!node->is_object() || !node->contains(key))) return nullptr;
        if (!node->is_object()) *node = nlohmann::json::object();
        node = &(*node)[key];
    }
    return node;
}

nlohmann::json ToJson(const CloudValue& value) {
    return nlohmann::json::parse(CloudValueJson(value));
}

}  // namespace

FakeCloudDatabase::FakeCloudDatabase() : tree_(std::make_unique<Tree>()) {}
FakeCloudDatabase::~FakeCloudDatabase() = default;

bool FakeCloudDatabase::Store(const std::vector<std::string>& path, const std::string& json) {
    // The false turns off exceptions, so malformed text yields a discarded value and the tree
    // stays untouched.
    nlohmann::json value = nlohmann::json::parse(json, nullptr, false);
    if (value.is_discarded()) return false;
    *Walk(tree_->root, path, true) = std::move(value);
    return true;
}

std::string FakeCloudDatabase::StoredJson(const std::vector<std::string>& path) const {
    const nlohmann::json* node = Walk(tree_->root, path, false);
    return node ? node->dump() : "null";
}

TaskPtr<Done> FakeCloudDatabase::Set(const std::vector<std::string>& path,
                                     const CloudValue& value) {
    // Logged when asked for, so writes also holds those that Poll later refuses.
    writes.push_back({path, value});
    TaskPtr<Done> task = NewTask<Done>();
    // An entry carries either a write task or a read task, the other being null; Poll tells them
    // apart by that.
    pending_.push_back({path, value, task, nullptr, delayFrames});
    return task;
}

TaskPtr<DataSnapshot> FakeCloudDatabase::Get(const std::vector<std::string>& path) {
    reads.push_back(path);
    TaskPtr<DataSnapshot> task = NewTask<DataSnapshot>();
    pending_.push_back({path, std::nullopt, nullptr, task, delayFrames});
    return task;
}

void FakeCloudDatabase::Poll() {
    for (auto it = pending_.begin(); it != pending_.end();) {
        if (it->framesLeft-- > 0) {
            ++it;
            continue;
        }
        if (it->write) {
            if (refuse && refuse(it->path)) {
                it->write->Fail("Permission denied");
            } else {
                *Walk(tree_->root, it->path, true) = ToJson(*it->value);
                // Completed after the tree changes, so whoever reacts to the task finds the new
                // value stored.
                it->write->Succeed({});
            }
        } else if (failReads) {
            it->read->Fail(*failReads);
        } else {
            // Reads the tree now, not when Get was called: a Set followed by a Get with the same
            // delay finish in that order within one Poll, and the read sees the write. An absent
            // path reads as JSON null.
            it->read->Succeed(*DataSnapshot::FromJson(StoredJson(it->path)));
        }
        it = pending_.erase(it);
    }
}

}  // namespace rd
