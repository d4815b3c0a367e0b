// Mobilenotification: cancel what shows, register the channel, send, and if it is scheduled,
// clear every older reminder and send it once more.
#include "online/Mobilenotification.hpp"

#include "platform/clock/Clock.hpp"
#include "platform/core/Engine.hpp"
#include "platform/services/common/FindService.hpp"
#include "platform/services/notifications/LocalNotifications.hpp"

namespace rd {

namespace {

// Describes the channel and keeps one pending reminder on it. Start calls PushNotification, which
// needs the channel registered before it sends, because the notification names it by id. Without a
// notification service nothing happens.
NotificationChannel ReminderChannel() {
    NotificationChannel channel;
    channel.id = Mobilenotification::kChannelId;
    channel.name = "Notification Channel";
    channel.description = "Remainder notifications";
    channel.importance = NotificationImportance::Default;
    channel.canBypassDoNotDisturb = false;
    channel.canShowBadge = false;
    channel.enableLights = false;
    channel.enableVibration = false;
    channel.lockScreenVisibility = LockScreenVisibility::Private;
    return channel;
}

}  // namespace

void Mobilenotification::Start() {
    PushNotification(kReminderMinutes);
}

void Mobilenotification::PushNotification(int _timeMinutes) {
    auto* service = FindService<LocalNotifications>();
    if (!service) return;
    service->CancelAllDisplayedNotifications();
    service->RegisterNotificationChannel(ReminderChannel());
    LocalNotification notification;
    notification.title = kTitle;
    notification.text = kText;
    // The cast comes before the product, so it is computed in 64 bits: 150 gives now plus 150
    // times kTicksPerMinute. A negative count would wrap to a huge value, so pass zero or more.
    notification.fireTime =
        NowTicks() + static_cast<std::uint64_t>(_timeMinutes) * Clock::kTicksPerMinute;
    const int id = service->SendNotification(notification, kChannelId);
    if (service->CheckScheduledNotificationStatus(id) == NotificationStatus::Scheduled) {
        // This also removes the reminder just sent, hence the second send; without it nothing
        // would be pending. With any other status, older reminders stay.
        service->CancelAllNotifications();
        service->SendNotification(notification, kChannelId);
    }
}

}  // namespace rd
