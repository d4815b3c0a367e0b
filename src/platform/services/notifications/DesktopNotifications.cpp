// DesktopNotifications: the book of what was sent (frame thread) and the worker that talks to
// the service manager, the data folder and the desktop, one job at a time.
#include "platform/services/notifications/DesktopNotifications.hpp"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <random>

#include "platform/clock/Clock.hpp"
#include "platform/core/Debug.hpp"
#include "platform/services/common/CompletionThread.hpp"
#include "platform/services/notifications/NotificationBus.hpp"
#include "platform/services/notifications/ReminderFile.hpp"
#include "platform/services/notifications/UserTimers.hpp"

namespace rd {

namespace {

// A century: far enough for any reminder, near enough that the moment stays a calendar date.
constexpr std::uint64_t kLongestWaitSeconds = 100ull * 365 * 24 * 3600;

// The wall clock the service manager keeps, untouched by the game clock's offset for tests.
std::int64_t UnixSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

struct DesktopNotifications::Impl {
    // Worker side: touched only by jobs.
    std::filesystem::path file;
    std::filesystem::path printedIds;
    std::unique_ptr<UserTimers> timers;
    std::unique_ptr<NotificationBus> bus;
    std::vector<std::string> sender;
    ReminderRecord record;
    bool warned = false;

    // Frame side.
    struct Sent {
        std::uint64_t fireTime = 0;
        bool cancelled = false;
    };
    std::map<int, Sent> book;
    std::mt19937 ids{std::random_device{}()};

    // Shared: the due time of the kept reminder (0: none), written by jobs, read each frame.
    std::atomic<std::uint64_t> keptDue{0};

    // Last, so it finishes its jobs before anything they use goes.
    CompletionThread worker;

    void Post(std::function<void()> job) { worker.Post(std::move(job)); }

    void WarnOnce(const std::string& what) {
        if (warned) return;
        warned = true;
        Debug::LogWarning("Notifications: ", what, "; the game goes on without them");
    }

    void Save() {
        if (file.empty()) return;
        if (!WriteReminderFile(file, record)) WarnOnce("cannot write " + file.string());
    }

    static std::string Unit(int id) { return kUnitPrefix + std::to_string(id); }

    // Jobs.
    // What the game showed itself, and what the manager's timers showed and left the id of.
    void CloseDisplayed() {
        // The player has most likely dismissed those already: a refusal there says nothing.
        if (bus && !printedIds.empty()) {
            for (std::uint32_t id : TakePrintedIds(printedIds))
                bus->Close(id);
        }
        if (record.displayed.empty()) return;
        for (std::uint32_t id : record.displayed) {
            if (!bus || !bus->Close(id))
                WarnOnce("the desktop's notification service did not answer");
        }
        record.displayed.clear();
        Save();
    }

    void Schedule(const KeptReminder& reminder, std::int64_t atUnixSeconds) {
        if (timers && !sender.empty()) {
            TimedCommand timed{Unit(reminder.id), atUnixSeconds, sender, printedIds};
            timed.command.push_back(reminder.title);
            timed.command.push_back(reminder.text);
            if (timers->Schedule(timed) && timers->IsScheduled(timed.unit)) return;
        }
        if (!warned) {
            Debug::LogWarning(
                "Notifications: no user service manager took the reminder; it is "
                "kept in the data folder and shown once it is due while the game runs");
            warned = true;
        }
        record.pending = reminder;
        Save();
        keptDue.store(reminder.due);
    }

    void CancelAll() {
        if (timers) timers->CancelAll(kUnitPrefix);
        keptDue.store(0);
        if (record.pending) {
            record.pending.reset();
            Save();
        }
        CloseDisplayed();
    }

    // Only a reminder due by `due`: one sent since the frame that asked is not shown early.
    void ShowKept(std::uint64_t due) {
        if (!record.pending || record.pending->due > due) return;
        const KeptReminder reminder = *record.pending;
        record.pending.reset();  // shown once, whether the desktop answers or not
        const std::optional<std::uint32_t> shown =
            bus ? bus->Show(reminder.title, reminder.text) : std::nullopt;
        if (shown) {
            record.displayed.push_back(*shown);
        } else {
            WarnOnce("the desktop's notification service did not answer");
        }
        Save();
    }
};

std::vector<std::string> DesktopNotifications::NotifySend(std::string program,
                                                          std::string_view appName) {
    return {std::move(program), "--app-name=" + std::string(appName), "--print-id"};
}

DesktopNotifications::DesktopNotifications(std::filesystem::path dataFolder,
                                           std::unique_ptr<UserTimers> timers,
                                           std::unique_ptr<NotificationBus> bus,
                                           std::vector<std::string> sender)
    : impl_(std::make_unique<Impl>()) {
    Impl& impl = *impl_;
    if (!dataFolder.empty()) {
        impl.file = dataFolder / kFileName;
        impl.printedIds = dataFolder / kPrintedIdsFileName;
    }
    impl.timers = std::move(timers);
    impl.bus = std::move(bus);
    impl.sender = std::move(sender);
    if (!impl.file.empty()) {
        Result<ReminderRecord> read = ReadReminderFile(impl.file);
        if (read) {
            impl.record = std::move(read).value();
        } else {
            Debug::LogWarning("Notifications: ", read.error());
        }
    }
    if (impl.record.pending) impl.keptDue.store(impl.record.pending->due);
}

DesktopNotifications::~DesktopNotifications() = default;

void DesktopNotifications::WaitUntilIdle() {
    impl_->worker.Drain();
}

void DesktopNotifications::CancelAllDisplayedNotifications() {
    impl_->Post([impl = impl_.get()] { impl->CloseDisplayed(); });
}

// The desktop has no channels: every notification shows with its service's defaults.
void DesktopNotifications::RegisterNotificationChannel(const NotificationChannel&) {}

int DesktopNotifications::SendNotification(const LocalNotification& notification,
                                           const std::string&) {
    Impl& impl = *impl_;
    std::uniform_int_distribution<int> pick(1, 0x7fffffff);
    int id = pick(impl.ids);
    while (impl.book.count(id))
        id = pick(impl.ids);
    impl.book[id] = {notification.fireTime, false};
    const std::uint64_t now = NowTicks();
    const std::uint64_t ahead = notification.fireTime > now ? notification.fireTime - now : 0;
    // The manager's timers count whole seconds, at a moment still ahead when the worker asks.
    const auto seconds = static_cast<std::int64_t>(
        std::clamp<std::uint64_t>(ahead / Clock::kTicksPerSecond, 1, kLongestWaitSeconds));
    const std::int64_t at = UnixSecondsNow() + seconds;
    KeptReminder reminder{id, notification.fireTime, notification.title, notification.text};
    impl.Post([&impl, reminder, at] { impl.Schedule(reminder, at); });
    return id;
}

NotificationStatus DesktopNotifications::CheckScheduledNotificationStatus(int id) {
    const auto found = impl_->book.find(id);
    if (found == impl_->book.end() || found->second.cancelled) return NotificationStatus::Unknown;
    return found->second.fireTime > NowTicks() ? NotificationStatus::Scheduled
                                               : NotificationStatus::Delivered;
}

void DesktopNotifications::CancelAllNotifications() {
    for (auto& [id, sent] : impl_->book)
        sent.cancelled = true;
    impl_->Post([impl = impl_.get()] { impl->CancelAll(); });
}

void DesktopNotifications::BeginFrame() {
    std::uint64_t due = impl_->keptDue.load();
    if (due == 0 || due > NowTicks()) return;
    if (!impl_->keptDue.compare_exchange_strong(due, 0)) return;
    impl_->Post([impl = impl_.get(), due] { impl->ShowKept(due); });
}

}  // namespace rd
