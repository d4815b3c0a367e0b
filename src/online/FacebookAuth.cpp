// FacebookAuth: the social login's start-up and callbacks, the cloud sign-in and its hand-over.
#include "online/FacebookAuth.hpp"

#include "online/CloudUserId.hpp"
#include "online/FirebaseDatabaseLoadData.hpp"
#include "platform/core/Debug.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/services/identity/CloudAuth.hpp"
#include "platform/services/identity/SocialLogin.hpp"
#include "platform/ui/Text.hpp"
#include "profile/StoredKeys.hpp"

namespace rd {

// Signs the player in by two stages: the social login yields an access token, and the cloud
// sign-in turns that token into a user id. The cloud's completion touches only a shared
// SignInHandOver; Update polls these on the frame loop, stores the id and raises the flag that
// makes FirebaseDatabaseLoadData read the player's node. Awake has to bring the social login up
// first, either by Init or, when it is already initialized, by ActivateApp alone.
void FacebookAuth::Awake() {
    SocialLogin* social = FindService<SocialLogin>();
    if (!social) {
        SetDebug("Failed to initialize");
        return;
    }
    if (social->IsInitialized()) {
        social->ActivateApp();
        return;
    }
    // The callbacks may come after this component is gone, so they capture a Ref and test it
    // instead of using a bare this.
    Ref<FacebookAuth> self = this;
    social->Init(
        [self] {
            if (self) self->InitCallBack();
        },
        [self](bool isGameShown) {
            if (self) self->OnHideGame(isGameShown);
        });
}

void FacebookAuth::InitCallBack() {
    SocialLogin* social = FindService<SocialLogin>();
    if (social && social->IsInitialized()) {
        social->ActivateApp();
    } else {
        SetDebug("Failed to initialize");
    }
}

void FacebookAuth::OnHideGame(bool isgameshown) {
    // Showing the game again sets the scale to 1, not to whatever it was before hiding.
    Time::SetTimeScale(isgameshown ? 1.0f : 0.0f);
}

void FacebookAuth::Start() {
    // Completions still running own their hand-over too and may go on writing to it, but Update no
    // longer sees the result.
    handOvers_.clear();
}

void FacebookAuth::Facebook_Login() {
    SocialLogin* social = FindService<SocialLogin>();
    if (!social) return;
    Ref<FacebookAuth> self = this;
    social->LogInWithReadPermissions({"public_profile", "email"},
                                     [self](const SocialLoginResult& result) {
                                         if (self) self->AuthCallBack(result);
                                     });
}

void FacebookAuth::AuthCallBack(const SocialLoginResult& result) {
    SocialLogin* social = FindService<SocialLogin>();
    CloudAuth* auth = FindService<CloudAuth>();
    // Success is judged by the service's own state, not by the result, which only chooses the log
    // line. A login without an access token counts as failed.
    if (!social || !social->IsLoggedIn() || !social->CurrentAccessToken()) {
        // The label says the same for every end; the log says which (declined, expired, network).
        if (result.cancelled) {
            Debug::Log("Social login: cancelled by the player");
        } else {
            Debug::LogWarning("Social login failed: ",
                              result.error.empty() ? "the network named no player" : result.error,
                              "; the player is not signed in");
        }
        SetDebug("User Cancelled login");
        return;
    }
    // A copy, so the label and the cloud call below do not depend on the service keeping its
    // token.
    const SocialAccessToken token = *social->CurrentAccessToken();
    SetDebug(token.userId);
    // Without a cloud service the sign-in ends here: the label shows the social id, but no id is
    // stored and no load starts.
    if (!auth) return;
    auto handOver = std::make_shared<SignInHandOver>();
    // Listed before the call, so a completion that runs at once is still found by the next Update.
    handOvers_.push_back(handOver);
    // May run on a worker thread: it logs, and writes nothing but its own hand-over.
    auth->SignInWithCredential(token.tokenString, [handOver](const CloudSignInResult& result) {
        switch (result.status) {
            case CloudSignInResult::Status::Canceled:
                Debug::LogError("SignInWithCredentialAsync was canceled.");
                // No data goes with this flag; it only lets Update drop the entry.
                handOver->settled.store(true, std::memory_order_release);
                return;
            case CloudSignInResult::Status::Faulted:
                Debug::LogError("SignInWithCredentialAsync encountered an error: ",
                                result.exception);
                handOver->settled.store(true, std::memory_order_release);
                return;
            case CloudSignInResult::Status::Succeeded:
                Debug::Log("User signed in successfully: ", result.user.displayName, " (",
                           kHiddenUserId, ")");
                // The id must be complete before the flag is published. In the other order Update
                // could read the string while it is being written.
                handOver->FirebaseUserId = result.user.userId;
                handOver->isFirebaseAuthenticationSucessful.store(true, std::memory_order_release);
                return;
        }
    });
}

void FacebookAuth::Update() {
    // Only the last branch advances, because erase already returns the next entry: when the first
    // of two is erased, the second is visited next, not skipped.
    for (auto it = handOvers_.begin(); it != handOvers_.end();) {
        SignInHandOver& handOver = **it;
        if (handOver.isFirebaseAuthenticationSucessful.load(std::memory_order_acquire)) {
            handOver.isFirebaseAuthenticationSucessful.store(false, std::memory_order_relaxed);
            // The loader takes the id from storage, so it must be there when the flag is seen. If
            // two sign-ins succeed in one pass, the one started later leaves its id, and the
            // single flag asks for one load.
            stored::kFirebaseUserId.Write(handOver.FirebaseUserId);
            Debug::Log("Firebase Authentication Successful...");
            FirebaseDatabaseLoadData::loadDataFromFirebaseDatabase = true;
            // The handOver reference may dangle after this, since the entry can be the last owner.
            it = handOvers_.erase(it);
        } else if (handOver.settled.load(std::memory_order_acquire)) {
            it = handOvers_.erase(it);
        } else {
            ++it;
        }
    }
}

void FacebookAuth::SetDebug(const std::string& text) {
    if (debug) debug->SetText(text);
}

}  // namespace rd
