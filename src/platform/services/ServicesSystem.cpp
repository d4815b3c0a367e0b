// ServicesSystem: polling the services and finding them from a component.
#include "platform/services/ServicesSystem.hpp"

#include "platform/core/Engine.hpp"

namespace rd {

ServicesSystem::~ServicesSystem() {
    // The database may ask the sign-in for its token until it goes.
    services_.database.reset();
    services_.auth.reset();
    services_.social.reset();
}

ServicesSystem* ServicesSystem::Current() {
    return Engine::exists() ? Engine::current().GetSystem<ServicesSystem>() : nullptr;
}

SocialLogin* ServicesSystem::CurrentSocial() {
    ServicesSystem* services = Current();
    return services ? services->social() : nullptr;
}

CloudAuth* ServicesSystem::CurrentAuth() {
    ServicesSystem* services = Current();
    return services ? services->auth() : nullptr;
}

CloudDatabase* ServicesSystem::CurrentDatabase() {
    ServicesSystem* services = Current();
    return services ? services->database() : nullptr;
}

void ServicesSystem::BeginFrame() {
    if (services_.social) services_.social->Poll();
    if (services_.auth) services_.auth->Poll();
    if (services_.database) services_.database->Poll();
}

ServicesSystem* InstallServices(Engine& engine, OnlineServices services) {
    return engine.AddSystem(std::make_unique<ServicesSystem>(std::move(services)));
}

}  // namespace rd
