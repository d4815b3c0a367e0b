// OnlineServices: the three online services one engine talks to, installed as its systems.
#pragma once

#include <memory>

#include "platform/services/cloud/CloudDatabase.hpp"
#include "platform/services/identity/CloudAuth.hpp"
#include "platform/services/identity/SocialLogin.hpp"

namespace rd {

class Engine;

struct OnlineServices {
    std::unique_ptr<SocialLogin> social;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<CloudDatabase> database;
};

// At start-up the program picks real or local services, tests pick fakes; each one given
// becomes a system of the engine (found with FindService), polled in BeginFrame so the replies
// that came in reach the frame's Update, and destroyed with the engine. They are added in the
// order social, auth, database: the order they poll in, and the order they go in (the
// database only asks the sign-in for its token from its calls and its Poll, never as it goes).
void InstallServices(Engine& engine, OnlineServices services);

}  // namespace rd
