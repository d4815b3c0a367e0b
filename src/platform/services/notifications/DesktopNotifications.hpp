// DesktopNotifications: local notifications on a desktop: timed ones kept by the user's service
// manager (or the data folder), shown ones on the desktop's notification service.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameFiles.hpp"
#include "platform/services/notifications/LocalNotifications.hpp"

namespace rd {

class NotificationBus;
class UserTimers;

// Installed by the program for the whole run. A notification sent for later becomes a timer of
// the user's service manager that runs `sender` (the desktop's notification sender, an
// argument vector) with the title and text at the wall-clock moment it is due, so it fires while
// the game is closed. The sender prints the id the desktop gave it (notify-send --print-id),
// which the manager appends to reminder-ids of the data folder, so that a later start can close
// it. Where no manager takes it, it is kept in reminders.json of the data folder and shown at
// the first start or frame after it is due. Notifications the game shows itself are remembered
// there by the desktop's id, so a later start can close them. Every outside call runs on a
// worker thread in the order asked; when nothing answers, one warning is logged and the game
// goes on.
class DesktopNotifications : public LocalNotifications {
  public:
    static constexpr const char* kUnitPrefix = "rescue-drive-reminder-";
    static constexpr const char* kFileName = game_file::kReminders;
    static constexpr const char* kPrintedIdsFileName = game_file::kReminderIds;

    // The sender for notify-send at `program`: the notification under `appName`, and the id it
    // got printed, which is what lets a later start close it.
    static std::vector<std::string> NotifySend(std::string program, std::string_view appName);

    DesktopNotifications(std::filesystem::path dataFolder, std::unique_ptr<UserTimers> timers,
                         std::unique_ptr<NotificationBus> bus, std::vector<std::string> sender);
    ~DesktopNotifications() override;  // finishes the work already asked for

    void CancelAllDisplayedNotifications() override;
    void RegisterNotificationChannel(const NotificationChannel& channel) override;
    int SendNotification(const LocalNotification& notification,
                         const std::string& channelId) override;
    NotificationStatus CheckScheduledNotificationStatus(int id) override;
    void CancelAllNotifications() override;

    // Shows a kept reminder once it is due.
    void BeginFrame() override;
    // Returns once the worker has done everything asked so far (tests, and the quit).
    void WaitUntilIdle();
    void Quit() override { WaitUntilIdle(); }

    struct Impl;

  private:
    std::unique_ptr<Impl> impl_;
};

}  // namespace rd
