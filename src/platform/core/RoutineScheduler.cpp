// RoutineScheduler: starts, resumes and stops routine chains on behalf of their behaviours.
#include "platform/core/RoutineScheduler.hpp"

#include <algorithm>

#include "platform/core/Component.hpp"
#include "platform/core/Time.hpp"

namespace rd {

RoutineScheduler::~RoutineScheduler() {
    for (auto& chain : chains_)
        chain->root = Routine{};
}

std::uint64_t RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    if (!routine.valid() || routine.done()) return 0;
    auto chain = std::make_unique<RoutineChain>();
    chain->owner = &owner;
    chain->id = nextId_++;
    chain->leaf = routine.handle_;
    chain->leaf.promise().chain = chain.get();
    chain->root = std::move(routine);
    RoutineChain& started = *chain;
    chains_.push_back(std::move(chain));
    ++owner.routineCount_;
    Step(started);
    return started.id;
}

void RoutineScheduler::Stop(std::uint64_t id) {
    for (auto& chain : chains_) {
        if (chain->id == id) Stop(*chain);
    }
}

void RoutineScheduler::StopAll(Behaviour& owner) {
    if (owner.routineCount_ == 0) return;
    for (auto& chain : chains_) {
        if (chain->owner == &owner) Stop(*chain);
    }
}

void RoutineScheduler::MarkStopped(RoutineChain& chain) {
    if (chain.stopped) return;
    chain.stopped = true;
    --chain.owner->routineCount_;
    needsCompact_ = true;
}

void RoutineScheduler::Stop(RoutineChain& chain) {
    MarkStopped(chain);
    // A chain cannot free the frames it is running in; Step frees them when it returns.
    if (!chain.running) chain.root = Routine{};
}

bool RoutineScheduler::Ready(const RoutineChain& chain) {
    if (Time::frameCount() <= chain.frame) return false;  // every wait lasts into the next frame
    switch (chain.wait) {
        case RoutineChain::Wait::None:
        case RoutineChain::Wait::Frame:
            return true;
        case RoutineChain::Wait::Seconds:
            return Time::timeAsDouble() >= chain.until;
        case RoutineChain::Wait::Until:
            return !chain.condition || chain.condition();
    }
    return true;
}

void RoutineScheduler::ResumeReady() {
    // Index loop: chains started while resuming are appended and wait for the next pass.
    const std::size_t count = chains_.size();
    for (std::size_t i = 0; i < count; ++i) {
        RoutineChain& chain = *chains_[i];
        if (chain.stopped || !Ready(chain)) continue;
        Step(chain);
    }
    Compact();
}

void RoutineScheduler::Step(RoutineChain& chain) {
    chain.running = true;
    Routine::Handle current = chain.leaf;
    chain.wait = RoutineChain::Wait::None;
    chain.condition = nullptr;
    current.resume();
    // Finished routines hand control back to the one that awaited them, from this loop.
    while (!chain.stopped && !chain.failed && current.done()) {
        Routine::Handle parent = current.promise().parent;
        if (!parent) break;
        chain.leaf = parent;
        current = parent;
        current.resume();
    }
    chain.running = false;
    if (chain.failed || current.done()) MarkStopped(chain);
    if (chain.stopped) chain.root = Routine{};
}

void RoutineScheduler::Compact() {
    if (!needsCompact_) return;
    needsCompact_ = false;
    std::erase_if(chains_, [](const auto& chain) { return chain->stopped && !chain->running; });
}

}  // namespace rd
