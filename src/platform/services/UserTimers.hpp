// UserTimers: the user's service manager as a keeper of timed commands that outlive the game.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace rd {

// Called from a worker thread, never from a frame: each call may wait on the manager.
class UserTimers {
  public:
    virtual ~UserTimers() = default;
    // Runs `command` (an argument vector, never a shell line) once, `seconds` from now, under
    // the timer `unit`; false when no manager took it.
    virtual bool Schedule(const std::string& unit, std::uint64_t seconds,
                          const std::vector<std::string>& command) = 0;
    virtual bool IsScheduled(const std::string& unit) = 0;
    // Stops every timer whose unit name begins with `prefix`.
    virtual void CancelAll(const std::string& prefix) = 0;
};

}  // namespace rd
