// LocalNotifications: the device's local notification service: channels, timed notifications,
// their status, cancelling.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/EngineSystem.hpp"

namespace rd {

enum class NotificationImportance { None = 0, Low = 2, Default = 3, High = 4 };
enum class LockScreenVisibility { Secret = -1, Private = 0, Public = 1 };

struct NotificationChannel {
    std::string id;
    std::string name;
    std::string description;
    NotificationImportance importance = NotificationImportance::Default;
    bool canBypassDoNotDisturb = false;
    bool canShowBadge = false;
    bool enableLights = false;
    bool enableVibration = false;
    std::vector<std::int64_t> vibrationPattern;
    LockScreenVisibility lockScreenVisibility = LockScreenVisibility::Private;
};

// Fields left out take the service's defaults.
struct LocalNotification {
    std::string title;
    std::string text;
    std::uint64_t fireTime = 0;  // local clock ticks
};

enum class NotificationStatus { Unknown, Scheduled, Delivered };

// Installed into the engine by the program (or a test); found with
// FindService<LocalNotifications>(). No call waits on the outside world.
class LocalNotifications : public EngineSystem {
  public:
    virtual void CancelAllDisplayedNotifications() = 0;
    // Registering an existing id again is harmless.
    virtual void RegisterNotificationChannel(const NotificationChannel& channel) = 0;
    virtual int SendNotification(const LocalNotification& notification,
                                 const std::string& channelId) = 0;
    virtual NotificationStatus CheckScheduledNotificationStatus(int id) = 0;
    // Scheduled and displayed alike.
    virtual void CancelAllNotifications() = 0;
};

}  // namespace rd
