// Component and Behaviour: the shortcuts to the owning object, the enabled switch, routines.
#include "platform/core/Component.hpp"

#include "platform/core/Debug.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Routine.hpp"

namespace rd {

// Reads an object's identity through its owner, and hands enable changes and routines to the
// current Engine. The Component shortcuts use gameObject_ unchecked, so they need a component
// already attached to an object; SetEnabled and StartCoroutine test for the owner first.
Transform* Component::transform() const {
    return gameObject_->transform();
}
const std::string& Component::name() const {
    return gameObject_->name();
}
const std::string& Component::tag() const {
    return gameObject_->tag();
}
bool Component::CompareTag(const std::string& tag) const {
    return gameObject_->CompareTag(tag);
}

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // The flag is already stored here, so a switch made before Awake or on an inactive object is
    // kept, but no enable or disable call goes to the engine.
    if (!gameObject() || !awoken_ || !gameObject()->activeInHierarchy()) return;
    if (enabled) {
        Engine::current().OnBehaviourEnabled(*this);
    } else {
        Engine::current().OnBehaviourDisabled(*this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

std::uint64_t Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy()) {
        // name() goes through the owner, so an empty string replaces it when there is none.
        Debug::LogWarning("A routine cannot start on '", gameObject() ? name() : std::string{},
                          "': the object is inactive");
        return 0;
    }
    return Engine::current().routines().Start(*this, std::move(routine));
}

void Behaviour::StopCoroutine(std::uint64_t id) {
    Engine::current().routines().Stop(id);
}

void Behaviour::StopAllCoroutines() {
    Engine::current().routines().StopAll(*this);
}

}  // namespace rd
