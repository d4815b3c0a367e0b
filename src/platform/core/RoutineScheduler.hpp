// RoutineScheduler: the engine's list of running routine chains and the per-frame resume pass.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Routine.hpp"

namespace rd {

// One started routine with every sub-routine it is waiting in; owned by the scheduler.
struct RoutineChain {
    enum class Wait { None, Seconds, Frame, Until };

    Behaviour* owner = nullptr;
    std::uint64_t id = 0;
    Routine root;
    Routine::Handle leaf;  // the innermost routine, the one to resume
    Wait wait = Wait::None;
    double until = 0;
    int frame = 0;
    std::function<bool()> condition;
    bool running = false;
    bool stopped = false;
    bool failed = false;  // a routine of the chain threw
};

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;
    ~RoutineScheduler();

    std::uint64_t Start(Behaviour& owner, Routine routine);
    void Stop(std::uint64_t id);
    void StopAll(Behaviour& owner);
    // Resumes every chain whose wait is over; chains started during the pass wait for the next.
    void ResumeReady();
    std::size_t size() const { return chains_.size(); }

  private:
    void Step(RoutineChain& chain);
    void Stop(RoutineChain& chain);
    void MarkStopped(RoutineChain& chain);
    static bool Ready(const RoutineChain& chain);
    void Compact();

    std::vector<std::unique_ptr<RoutineChain>> chains_;
    std::uint64_t nextId_ = 1;
    bool needsCompact_ = false;
};

}  // namespace rd
