// CompletionThread in the browser: threads there need cross-origin isolation, which the page
// does not ask for, so handlers run on the browser's event loop, after the current task.
#include <emscripten/emscripten.h>

#include <unordered_set>

#include "platform/services/common/CompletionThread.hpp"

namespace rd {

namespace {

// A call scheduled for a queue destroyed since finds it gone here.
std::unordered_set<CompletionThread*>& Living() {
    static std::unordered_set<CompletionThread*> living;
    return living;
}

void RunQueued(void* self) {
    auto* thread = static_cast<CompletionThread*>(self);
    if (Living().contains(thread)) thread->Drain();
}

}  // namespace

CompletionThread::CompletionThread() {
    Living().insert(this);
}

CompletionThread::~CompletionThread() {
    Drain();
    stopping_ = true;
    Living().erase(this);
}

void CompletionThread::Post(std::function<void()> handler) {
    queue_.push_back(std::move(handler));
    if (queue_.size() == 1 && !running_) emscripten_async_call(&RunQueued, this, 0);
}

// Runs what is queued now, in order; handlers posted meanwhile run too.
void CompletionThread::Drain() {
    if (running_) return;  // a handler that drains: what it posted runs after it
    running_ = true;
    while (!queue_.empty()) {
        std::function<void()> handler = std::move(queue_.front());
        queue_.pop_front();
        handler();
    }
    running_ = false;
}

void CompletionThread::Run() {}

}  // namespace rd
