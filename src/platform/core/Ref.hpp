// Ref<T>: a checked handle that tests as gone once its object has been destroyed.
#pragma once

#include <cassert>
#include <memory>

#include "platform/core/Object.hpp"

namespace rd {

template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* object) : object_(object), life_(object ? object->lifeToken() : nullptr) {}

    // The object while it exists, else null: never a dangling pointer.
    T* get() const { return life_ && life_->alive ? object_ : nullptr; }
    explicit operator bool() const { return get() != nullptr; }
    T* operator->() const {
        assert(get() && "Ref used after its object was destroyed");
        return get();
    }
    T& operator*() const { return *operator->(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
    friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  private:
    T* object_ = nullptr;
    std::shared_ptr<const LifeToken> life_;
};

}  // namespace rd
