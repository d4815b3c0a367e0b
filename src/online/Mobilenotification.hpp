// Mobilenotification: the one reminder that the fuel tank is full, 150 minutes after the menu's
// latest start.
#pragma once

#include "platform/core/Component.hpp"

namespace rd {

class LocalNotifications;

// Made by the menu scene's builder, so each visit of the menu starts it: the reminders on
// display are cleared and the pending one replaced.
class Mobilenotification : public Behaviour {
  public:
    static constexpr int kReminderMinutes = 150;
    static constexpr const char* kChannelId = "channel_id";
    static constexpr const char* kTitle = "Fuel Tank is Full";
    static constexpr const char* kText = "Now its time to save people's lives\xF0\x9F\x98\x8D";

    void Start() override;
    // Replaces the pending reminder with one firing `_timeMinutes` minutes from now.
    void PushNotification(int _timeMinutes);
};

}  // namespace rd
