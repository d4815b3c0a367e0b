// FindService: how a component reaches an outside service.
#pragma once

#include "platform/core/Engine.hpp"

namespace rd {

// Every service (sign-in, cloud database, ads, notifications) is a system of the engine that
// the program or a test installed: the current engine's one of this kind, or null when there
// is none (or no engine).
template <class Service>
Service* FindService() {
    return Engine::exists() ? Engine::current().GetSystem<Service>() : nullptr;
}

}  // namespace rd
