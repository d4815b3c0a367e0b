// NotificationBus: the desktop's notification service, showing and closing notifications now.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace rd {

// Called from a worker thread, never from a frame: each call may wait on the bus.
class NotificationBus {
  public:
    virtual ~NotificationBus() = default;
    // The id the desktop gave the notification on screen; empty when nothing answered.
    virtual std::optional<std::uint32_t> Show(const std::string& title,
                                              const std::string& text) = 0;
    virtual bool Close(std::uint32_t id) = 0;
};

}  // namespace rd
