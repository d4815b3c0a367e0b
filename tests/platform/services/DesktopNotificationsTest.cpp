// Desktop notifications: timers of the user's service manager, the data folder when none
// answers, the notifications shown and closed, and what a later start finds.
#include "platform/services/notifications/DesktopNotifications.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "platform/clock/Clock.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/fakes/FakeDesktop.hpp"

namespace rd {
namespace {

constexpr std::uint64_t kStart = 639'000'000'000'000'000;  // a fixed local time
constexpr std::uint64_t kMinute = Clock::kTicksPerMinute;

// The timer and desktop books belong to the fixture and are shared with the fakes of each service,
// so they outlast it. A test can therefore end one service, start another and see what carried
// over. The game's clock stands still until a test moves it, and is released afterwards for other
// tests.
class Notifications : public ::testing::Test {
  protected:
    Notifications() { Clock::Freeze(kStart); }
    ~Notifications() override { Clock::Reset(); }

    // One start of the game: a new service over the same data folder, manager and desktop.
    std::unique_ptr<DesktopNotifications> Start() {
        // The last argument is the start of the sender's command; the title and text of a
        // notification are added after it.
        return std::make_unique<DesktopNotifications>(
            folder.path(), std::make_unique<FakeUserTimers>(timers),
            std::make_unique<FakeNotificationBus>(desktop),
            std::vector<std::string>{"/usr/bin/notify-send", "--app-name=Rescue Drive"});
    }
    // Due the given minutes after the game's current time; zero makes it due at once.
    static LocalNotification Reminder(std::uint64_t minutes) {
        return {"Fuel Tank is Full", "Now its time", NowTicks() + minutes * kMinute};
    }
    // Reads the system's clock, which freezing the game's clock does not touch.
    static std::int64_t UnixNow() {
        using namespace std::chrono;
        return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
    }
    // Counts over everything captured so far, so a test clears the capture before the part it
    // measures.
    static int Warnings() {
        int count = 0;
        for (const auto& line : Debug::CapturedLines())
            count += line.level == LogLevel::Warning;
        return count;
    }

    TemporaryFolder folder;
    std::shared_ptr<FakeTimerBook> timers = std::make_shared<FakeTimerBook>();
    std::shared_ptr<FakeDesktopBook> desktop = std::make_shared<FakeDesktopBook>();
};

// The game's clock is frozen at a day of its own: the manager's moment is the wall clock's.
TEST_F(Notifications, ATimedNotificationBecomesAManagerTimerAtItsWallClockMomentRunningTheSender) {
    // The wall clock is read on both sides of the call, because it moves on during the test: the
    // timer must lie 150 * 60 = 9000 seconds after a moment between the two readings.
    auto service = Start();
    const std::int64_t before = UnixNow();
    const int id = service->SendNotification(Reminder(150), "channel_id");
    const std::int64_t after = UnixNow();
    // Asked before waiting: the status is known as soon as the call returns, even if the manager's
    // part is still to be done.
    EXPECT_EQ(service->CheckScheduledNotificationStatus(id), NotificationStatus::Scheduled);
    service->WaitUntilIdle();
    const auto active = timers->Active();
    ASSERT_EQ(active.size(), 1u);
    EXPECT_EQ(active[0].unit, std::string{DesktopNotifications::kUnitPrefix} + std::to_string(id));
    EXPECT_GE(active[0].atUnixSeconds, before + 150 * 60);
    EXPECT_LE(active[0].atUnixSeconds, after + 150 * 60);
    EXPECT_EQ(active[0].output, folder.path() / DesktopNotifications::kPrintedIdsFileName);
    // Title and text are separate arguments, so their spaces need no quoting.
    EXPECT_EQ(active[0].command,
              (std::vector<std::string>{"/usr/bin/notify-send", "--app-name=Rescue Drive",
                                        "Fuel Tank is Full", "Now its time"}));
    service->CancelAllNotifications();
    // Cancelling likewise shows in the status at once, while the timer's removal is checked only
    // after the wait.
    EXPECT_EQ(service->CheckScheduledNotificationStatus(id), NotificationStatus::Unknown);
    service->WaitUntilIdle();
    EXPECT_TRUE(timers->Active().empty());
}

TEST_F(Notifications, WithNoManagerTheReminderIsKeptAndShownOnceWhenItFallsDueInARun) {
    // Makes the manager turn timers down, so the service has to keep the reminder itself.
    timers->refuse = true;
    auto service = Start();
    service->SendNotification(Reminder(10), "channel_id");
    service->WaitUntilIdle();
    // A frame is what looks for due reminders; the wait after it lets any showing finish before
    // the count is read.
    service->BeginFrame();
    service->WaitUntilIdle();
    EXPECT_EQ(desktop->shows, 0) << "not before it is due";
    // Exactly the due moment, so a reminder counts as due at its time and not only after it.
    Clock::Freeze(kStart + 10 * kMinute);
    // No wait between the frames: later ones must not show the reminder again while the first
    // showing may still be under way.
    for (int frame = 0; frame < 5; ++frame)
        service->BeginFrame();
    service->WaitUntilIdle();
    EXPECT_EQ(desktop->shows, 1);
    EXPECT_EQ(desktop->OnScreen().begin()->second, "Fuel Tank is Full");
}

TEST_F(Notifications, AKeptReminderThatFellDueWhileTheGameWasClosedShowsOnceAtTheNextStart) {
    timers->refuse = true;
    Start()->SendNotification(Reminder(150), "channel_id");  // the service ends: work finished
    // Moves past the due time of 150 minutes while no service exists.
    Clock::Freeze(kStart + 200 * kMinute);
    {
        // The block ends this service before the third starts, so the third can learn only from
        // what was left behind that the reminder has been shown.
        auto second = Start();
        second->BeginFrame();
        second->BeginFrame();
        second->WaitUntilIdle();
    }
    EXPECT_EQ(desktop->shows, 1);
    auto third = Start();
    third->BeginFrame();
    third->WaitUntilIdle();
    EXPECT_EQ(desktop->shows, 1) << "shown once, not at every start";
}

TEST_F(Notifications, ANotificationOnDisplayIsClosedByItsIdAtALaterStart) {
    timers->refuse = true;
    {
        auto first = Start();
        first->SendNotification(Reminder(0), "channel_id");
        // Lets the manager's refusal be dealt with first, so that the reminder is already kept
        // when the frame looks for due ones.
        first->WaitUntilIdle();
        first->BeginFrame();
        first->WaitUntilIdle();
    }
    ASSERT_EQ(desktop->OnScreen().size(), 1u);
    // The desktop's own id for the notification, not the one SendNotification returned.
    const std::uint32_t shown = desktop->OnScreen().begin()->first;
    // This service showed nothing itself, so it has to find the id in what the first one left.
    auto second = Start();
    second->CancelAllDisplayedNotifications();
    second->WaitUntilIdle();
    EXPECT_EQ(desktop->closed, (std::vector<std::uint32_t>{shown}));
    EXPECT_TRUE(desktop->OnScreen().empty());
}

// The manager's timer showed the reminder while the game was closed; the sender printed the id
// the desktop gave it, and the manager appended that line to the file the timer names.
TEST_F(Notifications, AReminderTheManagersTimerShowedIsClosedByItsPrintedIdAtTheNextStart) {
    // The manager accepts here, so the timer stays in the shared book after this temporary service
    // has ended.
    Start()->SendNotification(Reminder(150), "channel_id");
    const auto active = timers->Active();
    ASSERT_EQ(active.size(), 1u);
    // The test plays the sender's part. The stream closes with the statement, so the line is
    // written before the next start.
    std::ofstream(active[0].output, std::ios::app) << "733\n";
    auto second = Start();
    second->CancelAllDisplayedNotifications();
    second->WaitUntilIdle();
    EXPECT_EQ(desktop->closed, (std::vector<std::uint32_t>{733}));
    // The file goes once its ids are used, so the second call below has nothing left to close.
    EXPECT_FALSE(std::filesystem::exists(active[0].output));
    second->CancelAllDisplayedNotifications();
    second->WaitUntilIdle();
    EXPECT_EQ(desktop->closed.size(), 1u) << "closed once, not at every start";
}

TEST_F(Notifications, CancellingAllRemovesAKeptReminderToo) {
    timers->refuse = true;
    auto service = Start();
    service->SendNotification(Reminder(5), "channel_id");
    // No wait after sending: the cancel must also catch a reminder whose handling may not have
    // finished.
    service->CancelAllNotifications();
    service->WaitUntilIdle();
    // One minute past the due time, so a reminder that survived would show in this frame.
    Clock::Freeze(kStart + 6 * kMinute);
    service->BeginFrame();
    service->WaitUntilIdle();
    EXPECT_EQ(desktop->shows, 0);
}

TEST_F(Notifications, WhenNothingAnswersThereIsOneWarningAndNoFailure) {
    timers->refuse = true;
    desktop->refuse = true;
    Debug::ClearCapture();
    auto service = Start();
    // All three rounds use one service and each meets both refusals, yet the warning must come
    // once and not per attempt.
    for (int start = 0; start < 3; ++start) {
        service->CancelAllDisplayedNotifications();
        service->SendNotification(Reminder(0), "channel_id");
        service->WaitUntilIdle();
        service->BeginFrame();
        service->WaitUntilIdle();
    }
    EXPECT_EQ(Warnings(), 1);
}

TEST_F(Notifications, ADamagedReminderFileIsStartedAfresh) {
    {
        // The braces close the file before the service starts, so the cut-off JSON is on disk when
        // it is read.
        std::ofstream out(folder.path() / DesktopNotifications::kFileName);
        out << "{\"pending\": 12";
    }
    Debug::ClearCapture();
    auto service = Start();
    service->BeginFrame();
    service->WaitUntilIdle();
    // Nothing is made up from the damaged text, and the single warning is the only sign of it.
    EXPECT_EQ(desktop->shows, 0);
    EXPECT_EQ(Warnings(), 1);
}

}  // namespace
}  // namespace rd
