// FakeServices: stand-ins for the three online services in tests: they answer, fail, cancel,
// refuse and wait on demand, and keep what they were asked.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/cloud/CloudDatabase.hpp"
#include "platform/services/common/CompletionThread.hpp"
#include "platform/services/identity/CloudAuth.hpp"
#include "platform/services/identity/SocialLogin.hpp"

namespace rd {

class FakeSocialLogin : public SocialLogin {
  public:
    enum class Answer { LogIn, Cancel, Fail };

    bool initSucceeds = true;
    Answer answer = Answer::LogIn;
    std::string failure = "the login was declined";  // why a failing login ends
    SocialAccessToken token{"social-42", "fake-social-token"};
    int delayFrames = 0;  // polls before the login answers
    // The login waits, showing this code, until Release or the player's cancel.
    std::optional<DeviceLoginPrompt> waitWithPrompt;

    std::vector<std::string> permissions;  // of the last login
    int logins = 0;
    int activations = 0;

    void Release();  // the waiting login answers at the next poll

    bool IsInitialized() const override { return initialized_; }
    void Init(InitCallback onInit, HideCallback onHide) override;
    void ActivateApp() override { ++activations; }
    void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                  LoginCallback done) override;
    bool IsLoggedIn() const override { return loggedIn_; }
    std::optional<SocialAccessToken> CurrentAccessToken() const override;
    std::optional<DeviceLoginPrompt> Prompt() const override;
    void CancelLogin() override;
    void Poll() override;

  private:
    void Respond(bool cancelled);

    bool initialized_ = false;
    bool loggedIn_ = false;
    bool waiting_ = false;
    int framesLeft_ = 0;
    InitCallback pendingInit_;
    HideCallback onHide_;
    LoginCallback done_;
};

class FakeCloudAuth : public CloudAuth {
  public:
    using Status = CloudSignInResult::Status;

    Status outcome = Status::Succeeded;
    std::string exception = "INVALID_IDP_RESPONSE : the token was refused";
    CloudUser user{"Kim", "uid-123"};
    int delayFrames = 0;
    bool fromWorkerThread = false;  // deliver as the real service does
    bool hold = false;              // answer only when the test calls Release

    std::vector<std::string> credentials;  // the tokens signed in with

    // Delivers every held sign-in now, from the calling thread or the worker.
    void Release();
    // Waits until the worker has run what it was given.
    void Drain();

    void SignInWithCredential(const std::string& socialAccessToken, SignInCallback done) override;
    SharedToken IdToken() const override;
    void Poll() override;

  private:
    void Deliver(SignInCallback done);

    struct Pending {
        SignInCallback done;
        int framesLeft;
    };
    std::vector<Pending> pending_;
    bool signedIn_ = false;
    std::unique_ptr<CompletionThread> worker_;
};

// An in-memory tree. Requests complete at a later poll (delayFrames), in the order made.
class FakeCloudDatabase : public CloudDatabase {
  public:
    FakeCloudDatabase();
    ~FakeCloudDatabase() override;

    struct Write {
        std::vector<std::string> path;
        CloudValue value;
    };
    std::vector<Write> writes;                    // in the order issued
    std::vector<std::vector<std::string>> reads;  // in the order issued
    // Writes to paths it holds for are refused, as a database's rules refuse them.
    std::function<bool(const std::vector<std::string>&)> refuse;
    std::optional<std::string> failReads;  // every read fails with this
    int delayFrames = 1;

    // Puts a JSON value at the path, as if written earlier (false when it is not JSON).
    bool Store(const std::vector<std::string>& path, const std::string& json);
    // The JSON at the path, "null" when nothing is there.
    std::string StoredJson(const std::vector<std::string>& path) const;
    std::size_t pending() const { return pending_.size(); }

    TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) override;
    TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) override;
    void Poll() override;

  private:
    struct Tree;
    struct Pending {
        std::vector<std::string> path;
        std::optional<CloudValue> value;
        TaskPtr<Done> write;
        TaskPtr<DataSnapshot> read;
        int framesLeft;
    };
    std::unique_ptr<Tree> tree_;
    std::vector<Pending> pending_;
};

}  // namespace rd
