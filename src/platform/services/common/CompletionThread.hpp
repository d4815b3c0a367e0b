// CompletionThread: one worker thread that runs completion handlers off the main thread, the
// way a service's own threads deliver them.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace rd {

// Owned by the service that posts to it; handlers run one at a time, in the order posted.
// Destruction runs what is still queued, then joins.
class CompletionThread {
  public:
    CompletionThread();
    ~CompletionThread();
    CompletionThread(const CompletionThread&) = delete;
    CompletionThread& operator=(const CompletionThread&) = delete;

    void Post(std::function<void()> handler);
    // Blocks until everything posted so far has run (tests and shutdown).
    void Drain();

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> queue_;
    bool running_ = false;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace rd
