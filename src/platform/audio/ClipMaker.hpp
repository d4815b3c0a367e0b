// ClipMaker: makes the samples of clips about to play away from the frame loop.
#pragma once

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>

#include "platform/audio/AudioClip.hpp"

namespace rd {

// One thread of its own, started with the first clip: a built-in sound takes up to tens of
// milliseconds to synthesise (about a millisecond to read back from the sound cache), more than
// a frame can spare. The browser build has no threads: there a clip is made when it is handed
// over, as it was made when loaded before.
class ClipMaker {
  public:
    ClipMaker() = default;
    // Waits for the clip being made, if any; the others are left unmade.
    ~ClipMaker();
    ClipMaker(const ClipMaker&) = delete;
    ClipMaker& operator=(const ClipMaker&) = delete;

    // Made soon, in the order handed over; a clip that is ready already is left alone.
    void MakeSoon(std::shared_ptr<const AudioClip> clip);

  private:
    void Run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::shared_ptr<const AudioClip>> waiting_;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace rd
