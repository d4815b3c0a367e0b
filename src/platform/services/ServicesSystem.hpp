// ServicesSystem: the outside services one engine talks to, polled at the start of each frame.
#pragma once

#include <memory>

#include "platform/core/EngineSystem.hpp"
#include "platform/services/CloudAuth.hpp"
#include "platform/services/CloudDatabase.hpp"
#include "platform/services/SocialLogin.hpp"

namespace rd {

class Engine;

struct OnlineServices {
    std::unique_ptr<SocialLogin> social;
    std::unique_ptr<CloudAuth> auth;
    std::unique_ptr<CloudDatabase> database;
};

// Installed at start-up (the program picks real or local services, tests pick fakes) and
// destroyed with the engine. Components reach it through Engine::current(); polling it in
// BeginFrame hands the replies that came in to the frame's Update.
class ServicesSystem : public EngineSystem {
  public:
    explicit ServicesSystem(OnlineServices services) : services_(std::move(services)) {}
    ~ServicesSystem() override;

    // The current engine's services, or null when none were installed.
    static ServicesSystem* Current();
    // One service of the current engine, or null.
    static SocialLogin* CurrentSocial();
    static CloudAuth* CurrentAuth();
    static CloudDatabase* CurrentDatabase();

    SocialLogin* social() const { return services_.social.get(); }
    CloudAuth* auth() const { return services_.auth.get(); }
    CloudDatabase* database() const { return services_.database.get(); }

    void BeginFrame() override;

  private:
    OnlineServices services_;
};

ServicesSystem* InstallServices(Engine& engine, OnlineServices services);

}  // namespace rd
