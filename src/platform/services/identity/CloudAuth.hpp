// CloudAuth: the cloud's own sign-in, with a credential made from a social access token.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/EngineSystem.hpp"

namespace rd {

// An ID token never changes once issued: a renewal makes a new one. So the database's few
// hundred writes of a save share one kilobyte-long token and can tell a new one by its address.
using SharedToken = std::shared_ptr<const std::string>;

struct CloudUser {
    std::string displayName;
    std::string userId;  // names the player's data in the cloud database
};

struct CloudSignInResult {
    enum class Status { Canceled, Faulted, Succeeded };
    Status status = Status::Faulted;
    std::string exception;  // when faulted
    CloudUser user;         // when succeeded
};

// The sign-in's completion may run on a worker thread: it must only hand its result over. A
// system of the engine: it polls at the start of each frame.
class CloudAuth : public EngineSystem {
  public:
    using SignInCallback = std::function<void(const CloudSignInResult&)>;

    virtual void SignInWithCredential(const std::string& socialAccessToken,
                                      SignInCallback done) = 0;
    // The token the database's requests carry; none before a sign-in. Main thread only.
    virtual SharedToken IdToken() const = 0;
    virtual void Poll() = 0;
    void BeginFrame() override { Poll(); }
};

}  // namespace rd
