// SocialLogin: signing the player in with a social network account.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.hpp"

namespace rd {

struct SocialAccessToken {
    std::string userId;       // the social network's id of the player
    std::string tokenString;  // the secret: held in memory, never logged or stored
};

// Shown to the player while a login on another device is waiting: "go to this address and
// type this code".
struct DeviceLoginPrompt {
    std::string userCode;
    std::string verificationUri;
};

struct SocialLoginResult {
    bool cancelled = false;
    std::string error;  // why it failed: expired, declined, refused, network
};

// Every callback runs on the main thread, inside Poll (or inside the call that starts it when
// it can answer at once). A system of the engine: it polls at the start of each frame.
class SocialLogin : public EngineSystem {
  public:
    using InitCallback = std::function<void()>;
    // False while the network's own screens cover the game, true when it shows again.
    using HideCallback = std::function<void(bool isGameShown)>;
    using LoginCallback = std::function<void(const SocialLoginResult&)>;

    virtual bool IsInitialized() const = 0;
    virtual void Init(InitCallback onInit, HideCallback onHide) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                          LoginCallback done) = 0;
    virtual bool IsLoggedIn() const = 0;
    virtual std::optional<SocialAccessToken> CurrentAccessToken() const = 0;
    // The code to show while a device login waits for the player; none otherwise.
    virtual std::optional<DeviceLoginPrompt> Prompt() const { return std::nullopt; }
    // The player gave up a waiting login: it ends as cancelled.
    virtual void CancelLogin() {}
    virtual void Poll() = 0;
    void BeginFrame() override { Poll(); }
};

}  // namespace rd
