// SystemdUserTimers: timed commands as transient timers of the user's systemd instance.
#pragma once

#include "platform/services/notifications/UserTimers.hpp"

namespace rd {

// Runs systemd-run and systemctl with --user, each as an argument vector (no shell), and waits
// for them; meant for a worker thread.
class SystemdUserTimers : public UserTimers {
  public:
    bool Schedule(const TimedCommand& timed) override;
    bool IsScheduled(const std::string& unit) override;
    void CancelAll(const std::string& prefix) override;
};

// What Schedule runs: a transient realtime timer (a calendar moment in UTC, not a delay, which
// would fire late after a suspend) of one second's accuracy for a service running the command.
std::vector<std::string> SystemdRunArguments(const TimedCommand& timed);

// "2027-01-02 10:01:31 UTC": a calendar moment as the service manager reads it.
std::string CalendarMoment(std::int64_t unixSeconds);

// The absolute path of a program found on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

}  // namespace rd
