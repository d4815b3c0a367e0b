// OnlineServices: adding the services given to the engine.
#include "platform/services/common/OnlineServices.hpp"

#include "platform/core/Engine.hpp"

namespace rd {

void InstallServices(Engine& engine, OnlineServices services) {
    if (services.social) engine.AddSystem(std::move(services.social));
    if (services.auth) engine.AddSystem(std::move(services.auth));
    if (services.database) engine.AddSystem(std::move(services.database));
}

}  // namespace rd
