// PollUntil: driving a service's per-frame poll in real time until a condition holds.
#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace rd::test {

// Polls about every millisecond, as frames would, for at most `limit`; false when the
// condition never held.
inline bool PollUntil(const std::function<void()>& poll, const std::function<bool()>& done,
                      std::chrono::milliseconds limit = std::chrono::milliseconds{5000}) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end) return false;
        poll();
        std::this_thread::sleep_for(std::chrono::microseconds{500});
    }
    return true;
}

}  // namespace rd::test
