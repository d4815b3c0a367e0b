// SystemdUserTimers: the systemd-run line of a timed reminder, checked without a service manager.
#include "platform/services/notifications/backends/SystemdUserTimers.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace rd {
namespace {

// A realtime timer at the UTC moment: it fires at the wall-clock time the player was told, also
// after a suspend, where a delay from now (a monotonic timer) would fire late.
TEST(SystemdUserTimers, AReminderIsARealtimeTimerAtItsUtcMomentThatAppendsTheSendersOutput) {
    const TimedCommand timed{"rescue-drive-reminder-7",
                             1'798'884'091,
                             {"/usr/bin/notify-send", "--print-id", "Fuel Tank is Full", "Now"},
                             "/home/sam/.local/share/rescue-drive/reminder-ids"};
    EXPECT_EQ(SystemdRunArguments(timed),
              (std::vector<std::string>{
                  "systemd-run", "--user", "--quiet", "--collect", "--unit=rescue-drive-reminder-7",
                  "--on-calendar=2027-01-02 10:01:31 UTC", "--timer-property=AccuracySec=1s",
                  "--property=StandardOutput=append:/home/sam/.local/share/rescue-drive/"
                  "reminder-ids",
                  "--", "/usr/bin/notify-send", "--print-id", "Fuel Tank is Full", "Now"}));
}

TEST(SystemdUserTimers, WithoutAnOutputFileTheSendersOutputIsLeftToTheManager) {
    const TimedCommand timed{"unit", 0, {"notify-send", "Title"}, {}};
    EXPECT_EQ(SystemdRunArguments(timed),
              (std::vector<std::string>{"systemd-run", "--user", "--quiet", "--collect",
                                        "--unit=unit", "--on-calendar=1970-01-01 00:00:00 UTC",
                                        "--timer-property=AccuracySec=1s", "--", "notify-send",
                                        "Title"}));
}

// The moment names its zone, so neither the game's zone nor a summer-time change moves it.
TEST(SystemdUserTimers, TheCalendarMomentIsUtcInAnyLocalZone) {
    std::optional<std::string> saved;
    if (const char* tz = std::getenv("TZ")) saved = tz;
    for (const char* zone : {"Etc/GMT+1", "Europe/Berlin", "UTC0"}) {
        ::setenv("TZ", zone, 1);
        ::tzset();
        // 2026-10-25 00:30 UTC: half an hour before Berlin's clocks went back.
        EXPECT_EQ(CalendarMoment(1'792'888'200), "2026-10-25 00:30:00 UTC") << zone;
    }
    if (saved) {
        ::setenv("TZ", saved->c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

}  // namespace
}  // namespace rd
