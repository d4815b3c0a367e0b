// ServiceTask: the pending result of a request to an outside service, polled once per frame.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace rd {

// What a write yields: nothing but its completion.
struct Done {};

// Made by a service when a request starts and completed by the same service from the main
// thread, in its per-frame poll; the game tests IsCompleted once per frame. A completed task is
// either faulted (Exception says why), cancelled, or holds its result.
template <class T>
class ServiceTask {
  public:
    bool IsCompleted() const { return state_ != State::Running; }
    bool IsFaulted() const { return state_ == State::Faulted; }
    bool IsCanceled() const { return state_ == State::Canceled; }
    bool IsCompletedSuccessfully() const { return state_ == State::Succeeded; }
    const std::string& Exception() const { return exception_; }
    // Only when IsCompletedSuccessfully.
    const T& Result() const { return *result_; }

    // For the service that made it; a task completes once, later calls are ignored.
    void Succeed(T result) {
        if (IsCompleted()) return;
        result_.emplace(std::move(result));
        state_ = State::Succeeded;
    }
    void Fail(std::string why) {
        if (IsCompleted()) return;
        exception_ = std::move(why);
        state_ = State::Faulted;
    }
    void Cancel() {
        if (IsCompleted()) return;
        state_ = State::Canceled;
    }

  private:
    enum class State { Running, Succeeded, Faulted, Canceled };
    State state_ = State::Running;
    std::string exception_;
    std::optional<T> result_;
};

template <class T>
using TaskPtr = std::shared_ptr<ServiceTask<T>>;

template <class T>
TaskPtr<T> NewTask() {
    return std::make_shared<ServiceTask<T>>();
}

}  // namespace rd
