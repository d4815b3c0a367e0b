// SystemdUserTimers: timed commands as transient timers of the user's systemd instance.
#pragma once

#include "platform/services/UserTimers.hpp"

namespace rd {

// Runs systemd-run and systemctl with --user, each as an argument vector (no shell), and waits
// for them; meant for a worker thread.
class SystemdUserTimers : public UserTimers {
  public:
    bool Schedule(const std::string& unit, std::uint64_t seconds,
                  const std::vector<std::string>& command) override;
    bool IsScheduled(const std::string& unit) override;
    void CancelAll(const std::string& prefix) override;
};

// The absolute path of a program found on PATH; empty when there is none.
std::string FindProgram(const std::string& name);

}  // namespace rd
