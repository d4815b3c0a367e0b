// Routines: coroutines that wait game time, a frame or a condition, owned by a behaviour.
//
//   Routine Blink() {
//       for (;;) { light->SetActive(!light->activeSelf()); co_await WaitForSeconds{0.5f}; }
//   }
//   StartCoroutine(Blink());
//
// A routine may co_await another Routine; it runs at once as part of the same chain. The
// scheduler resumes chains from its own loop, never from inside another routine's
// completion, so a long run of sub-routines that finish without waiting keeps the stack flat.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Coroutine.hpp"

namespace rd {

class Behaviour;
struct RoutineChain;

class [[nodiscard]] Routine {
  public:
    struct promise_type {
        RoutineChain* chain = nullptr;
        coro::coroutine_handle<promise_type> parent;

        Routine get_return_object() {
            return Routine{coro::coroutine_handle<promise_type>::from_promise(*this)};
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    bool valid() const { return static_cast<bool>(handle_); }
    bool done() const { return !handle_ || handle_.done(); }

    // co_await of a sub-routine: it joins the awaiting chain and starts at once.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    bool await_suspend(Handle awaiting);
    void await_resume() const noexcept {}

  private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Waits this many seconds of scaled game time: a time scale of 0 holds it.
struct WaitForSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Waits until the next frame's routine pass.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting) const;
    void await_resume() const noexcept {}
};

// Checks the condition once per frame, from the next frame on, and goes on once it holds.
struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle awaiting);
    void await_resume() const noexcept {}
};

}  // namespace rd
