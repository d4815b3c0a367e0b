// UiEvent: the listeners a widget calls (a click, a new value), each a bound call with a label.
#pragma once

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Ref.hpp"

namespace rd {

// A call bound to a component method, with no argument or one stored argument, that does
// nothing once its target has been destroyed. Made by Bind; its label is the bound argument as
// text ("" without one; an enumerator as its LabelOf), so a test can ask what a button sends.
struct UiCall {
    std::function<void()> call;
    std::string label;
};

// What a listener is, in words ("GameUi.OnClick(\"Setting\")"), for logs and for tests that
// check what a scene bound its buttons to.
template <class... Args>
struct UiListener {
    std::function<void(Args...)> call;
    std::string label;
};

template <class... Args>
class UiEvent {
  public:
    void AddListener(std::function<void(Args...)> call, std::string label = {}) {
        listeners_.push_back({std::move(call), std::move(label)});
    }
    // A bound call, for events without arguments.
    void AddListener(UiCall bound) requires(sizeof...(Args) == 0) {
        listeners_.push_back({std::move(bound.call), std::move(bound.label)});
    }
    void RemoveAllListeners() { listeners_.clear(); }
    int listenerCount() const { return static_cast<int>(listeners_.size()); }
    const std::string& label(int index) const { return listeners_.at(index).label; }

    // Calls every listener in the order added. A listener may add or remove listeners, or
    // destroy the widget: the calls run on a copy.
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& listener : listeners) {
            if (listener.call) listener.call(args...);
        }
    }

  private:
    std::vector<UiListener<Args...>> listeners_;
};

namespace detail {
template <class Arg>
std::string ArgumentLabel(const Arg& arg) {
    if constexpr (std::is_arithmetic_v<Arg>) {
        return std::to_string(arg);
    } else if constexpr (std::is_enum_v<Arg>) {
        return std::string(LabelOf(arg));  // the enumeration's own words, found beside it
    } else {
        return std::string(arg);
    }
}
}  // namespace detail

template <class T>
UiCall Bind(T* target, void (T::*method)()) {
    Ref<T> ref(target);
    return {[ref, method] {
                if (T* t = ref.get()) (t->*method)();
            },
            {}};
}

template <class T, class Param, class Arg>
UiCall Bind(T* target, void (T::*method)(Param), Arg&& arg) {
    Ref<T> ref(target);
    std::decay_t<Param> stored(std::forward<Arg>(arg));
    std::string label = detail::ArgumentLabel(stored);
    return {[ref, method, stored] {
                if (T* t = ref.get()) (t->*method)(stored);
            },
            std::move(label)};
}

}  // namespace rd
