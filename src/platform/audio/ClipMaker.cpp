// ClipMaker: a queue of clips and the thread that makes them one after the other.
#include "platform/audio/ClipMaker.hpp"

#include <pthread.h>

#include <utility>

namespace rd {

ClipMaker::~ClipMaker() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        waiting_.clear();
    }
    wake_.notify_one();
    if (thread_.joinable()) thread_.join();
}

void ClipMaker::MakeSoon(std::shared_ptr<const AudioClip> clip) {
    if (!clip || clip->ready()) return;
#if defined(__EMSCRIPTEN__)
    clip->samples();
#else
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back(std::move(clip));
        if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
    }
    wake_.notify_one();
#endif
}

void ClipMaker::Run() {
#if !defined(__EMSCRIPTEN__)
    pthread_setname_np(pthread_self(), "clip-maker");  // as debuggers and top show it
#endif
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (stopping_) return;
        std::shared_ptr<const AudioClip> clip = std::move(waiting_.front());
        waiting_.pop_front();
        lock.unlock();
        clip->samples();
        clip.reset();  // the last owner may be this thread: let go of it unlocked
        lock.lock();
    }
}

}  // namespace rd
