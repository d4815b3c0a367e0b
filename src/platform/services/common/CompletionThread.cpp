// CompletionThread: a queue and the thread that empties it.
#include "platform/services/common/CompletionThread.hpp"

namespace rd {

// Work passes from the posting threads to one worker through a queue guarded by mutex_: wake_
// rouses the worker for a handler or for stopping, and idle_ tells Drain that the queue has run
// dry. thread_ is declared last, so the members Run uses exist before it starts.
CompletionThread::CompletionThread() : thread_([this] { Run(); }) {}

CompletionThread::~CompletionThread() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void CompletionThread::Post(std::function<void()> handler) {
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(std::move(handler));
    }
    wake_.notify_one();
}

void CompletionThread::Drain() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !running_; });
}

void CompletionThread::Run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, and nothing left
        std::function<void()> handler = std::move(queue_.front());
        queue_.pop_front();
        running_ = true;
        // Unlocked while the handler runs, so it can call Post itself; running_ keeps Drain
        // waiting though the queue may already be empty.
        lock.unlock();
        handler();
        lock.lock();
        running_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}

}  // namespace rd
