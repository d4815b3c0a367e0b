// FacebookAuth: signing in with the social network, then with the cloud, and handing the
// cloud's user id over to the frame loop.
#pragma once

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.hpp"

namespace rd {

class Text;
struct SocialLoginResult;
struct CloudSignInResult;

// What one cloud sign-in's completion hands to the frame loop. The completion may run on a
// worker thread: it writes the id, then publishes the flag with release ordering; the frame
// loop reads the flag with acquire ordering and only then the id. Each sign-in has its own,
// shared with its completion, so a late completion never writes into a gone component nor
// over an id the frame loop is reading.
struct SignInHandOver {
    std::string FirebaseUserId;
    std::atomic<bool> isFirebaseAuthenticationSucessful{false};
    std::atomic<bool> settled{false};  // the completion ran without a user (failed, cancelled)
};

// On the sign-in screen's canvas, made by its builder; lives with the screen. The social
// button calls Facebook_Login.
class FacebookAuth : public Behaviour {
  public:
    Text* debug = nullptr;  // the sign-in progress label

    void Awake() override;  // starts the social login component
    void Start() override;
    void Update() override;

    void Facebook_Login();
    void InitCallBack();
    void OnHideGame(bool isgameshown);
    void AuthCallBack(const SocialLoginResult& result);

    // Sign-ins whose completion has not been taken over yet.
    std::size_t pendingSignIns() const { return handOvers_.size(); }

  private:
    void SetDebug(const std::string& text);

    std::vector<std::shared_ptr<SignInHandOver>> handOvers_;
};

}  // namespace rd
