// UserTimers: the user's service manager as a keeper of timed commands that outlive the game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace rd {

// One command run once at a wall-clock moment, so that it fires at the moment the player was
// told even after a suspend.
struct TimedCommand {
    std::string unit;                  // the timer's name
    std::int64_t atUnixSeconds = 0;    // when, in seconds since 1970-01-01 00:00 UTC
    std::vector<std::string> command;  // an argument vector, never a shell line
    std::filesystem::path output;      // the command's standard output is appended here; empty:
                                       // it is dropped
};

// Called from a worker thread, never from a frame: each call may wait on the manager.
class UserTimers {
  public:
    virtual ~UserTimers() = default;
    // False when no manager took it.
    virtual bool Schedule(const TimedCommand& timed) = 0;
    virtual bool IsScheduled(const std::string& unit) = 0;
    // Stops every timer whose unit name begins with `prefix`.
    virtual void CancelAll(const std::string& prefix) = 0;
};

}  // namespace rd
