// The fuel-full reminder as the menu scene sets it, with the user's service manager faked.
#include "online/Mobilenotification.hpp"

#include <gtest/gtest.h>

#include "MenuFixture.hpp"
#include "platform/clock/Clock.hpp"
#include "platform/core/DataFolder.hpp"
#include "platform/core/Scene.hpp"
#include "platform/services/DesktopNotifications.hpp"
#include "platform/services/FakeDesktop.hpp"
#include "scenes/GameUiScene.hpp"

namespace rd {
namespace {

// Runs the menu scene against a DesktopNotifications whose timer and notification back ends are
// fakes, then reads the reminder's fate from the two books it shares with them. Accepted reminders
// end up in the timer book. When the timers refuse, the data folder holds the reminder until a
// frame at or after its due time shows it. The service finishes requests on its own schedule, so
// WaitUntilIdle comes before a book is read.
class Reminder : public MenuFixture {
  protected:
    Reminder() {
        // A frozen clock lets AdvanceSeconds place the starts and the due time to the second.
        Clock::Freeze(Clock::SystemNow());
        service = engine->AddSystem(std::make_unique<DesktopNotifications>(
            folder.path(), std::make_unique<FakeUserTimers>(timers),
            std::make_unique<FakeNotificationBus>(desktop),
            std::vector<std::string>{"notify-send"}));
        PrepareGuestProfile();
        StoreProfile();
    }
    void StartMenuAgain() {
        SceneManager::LoadScene(kGameUiScene);
        Frame(2);
    }

    TemporaryFolder folder;
    std::shared_ptr<FakeTimerBook> timers = std::make_shared<FakeTimerBook>();
    std::shared_ptr<FakeDesktopBook> desktop = std::make_shared<FakeDesktopBook>();
    DesktopNotifications* service = nullptr;
};

TEST_F(Reminder, TwoStartsAnHourApartLeaveOneReminderDueTwoAndAHalfHoursAfterTheSecond) {
    Open();
    Clock::AdvanceSeconds(3600);
    StartMenuAgain();
    service->WaitUntilIdle();
    const auto active = timers->Active();
    ASSERT_EQ(active.size(), 1u);
    // The delay counts from the request: 150 * 60 = 9000 seconds. A timer left over from the first
    // start would have made the list two long.
    EXPECT_EQ(active[0].seconds, 150u * 60u) << "from the second start";
    EXPECT_EQ(active[0].command,
              (std::vector<std::string>{"notify-send", "Fuel Tank is Full",
                                        "Now its time to save people's lives\xF0\x9F\x98\x8D"}));
}

TEST_F(Reminder, AReminderOnDisplayIsClosedWhenTheMenuStartsAgain) {
    timers->refuse = true;  // the data folder keeps it, and the game shows it when due
    Open();
    service->WaitUntilIdle();  // the start's requests have reached the data folder
    // Exactly the reminder's delay, so the next frame is the first one at which it is due.
    Clock::AdvanceSeconds(150 * 60);
    Frame();
    service->WaitUntilIdle();
    ASSERT_EQ(desktop->OnScreen().size(), 1u);
    EXPECT_EQ(desktop->OnScreen().begin()->second, "Fuel Tank is Full");
    StartMenuAgain();
    service->WaitUntilIdle();
    EXPECT_TRUE(desktop->OnScreen().empty());
    // One recorded close shows that the reminder went away by a request and was not asked to close
    // twice.
    EXPECT_EQ(desktop->closed.size(), 1u);
}

}  // namespace
}  // namespace rd
