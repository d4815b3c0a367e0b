// LibnotifyBus: the desktop's notification service over D-Bus, through libnotify (opened by the
// first call; without it every call fails, as with no service on the bus).
#pragma once

#include <string>

#include "platform/services/notifications/NotificationBus.hpp"

namespace rd {

struct NotifyLibrary;

// Connects to the session bus on first use; calls wait for the answer (a worker thread's job).
class LibnotifyBus : public NotificationBus {
  public:
    explicit LibnotifyBus(std::string appName);
    ~LibnotifyBus() override;

    std::optional<std::uint32_t> Show(const std::string& title, const std::string& text) override;
    bool Close(std::uint32_t id) override;

  private:
    bool Ready();

    std::string appName_;
    const NotifyLibrary* notify_ = nullptr;  // once opened
    bool initialised_ = false;
};

}  // namespace rd
