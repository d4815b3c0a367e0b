// Routine: the coroutine type, its sub-routine start, and the waits it can await.
#include "platform/core/Routine.hpp"

#include <exception>

#include "platform/core/Debug.hpp"
#include "platform/core/RoutineScheduler.hpp"
#include "platform/core/Time.hpp"

namespace rd {

namespace {

// Records where a chain now waits; the scheduler resumes it from there.
RoutineChain& Park(Routine::Handle awaiting, RoutineChain::Wait wait) {
    RoutineChain& chain = *awaiting.promise().chain;
    chain.leaf = awaiting;
    chain.wait = wait;
    chain.frame = Time::frameCount();
    return chain;
}

}  // namespace

void Routine::promise_type::unhandled_exception() noexcept {
    try {
        throw;
    } catch (const std::exception& e) {
        Debug::LogError("Routine stopped by an exception: ", e.what());
    } catch (...) {
        Debug::LogError("Routine stopped by an exception");
    }
    if (chain) chain->failed = true;
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

bool Routine::await_suspend(Handle awaiting) {
    RoutineChain* chain = awaiting.promise().chain;
    promise_type& promise = handle_.promise();
    promise.chain = chain;
    promise.parent = awaiting;
    chain->leaf = handle_;
    handle_.resume();
    if (chain->stopped || chain->failed) return true;  // the scheduler tears the chain down
    if (!handle_.done()) return true;
    chain->leaf = awaiting;
    return false;  // finished without waiting: the awaiting routine simply goes on
}

void WaitForSeconds::await_suspend(Routine::Handle awaiting) const {
    Park(awaiting, RoutineChain::Wait::Seconds).until = Time::timeAsDouble() + seconds;
}

void NextFrame::await_suspend(Routine::Handle awaiting) const {
    Park(awaiting, RoutineChain::Wait::Frame);
}

void WaitUntil::await_suspend(Routine::Handle awaiting) {
    Park(awaiting, RoutineChain::Wait::Until).condition = std::move(condition);
}

}  // namespace rd
