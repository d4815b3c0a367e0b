// FakeDesktop: a user service manager and a notification service for tests, each recording into
// a book the test keeps after the service that used it is gone; either can refuse.
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/services/notifications/NotificationBus.hpp"
#include "platform/services/notifications/UserTimers.hpp"

namespace rd {

// Each fake shares a book with the test through a shared_ptr and takes the book's mutex for the
// length of every call. Active and OnScreen return copies made under that mutex, so a test can
// inspect them while another thread goes on using the fake. With refuse set, Schedule, Show and
// Close report failure and leave the book as it was, while IsScheduled and CancelAll still work on
// it.
struct FakeTimerBook {
    using Timer = TimedCommand;
    std::mutex mutex;
    bool refuse = false;  // no manager answers
    std::vector<Timer> active;

    std::vector<Timer> Active() {
        std::lock_guard lock(mutex);
        return active;
    }
};

class FakeUserTimers : public UserTimers {
  public:
    explicit FakeUserTimers(std::shared_ptr<FakeTimerBook> book) : book_(std::move(book)) {}
    bool Schedule(const TimedCommand& timed) override {
        std::lock_guard lock(book_->mutex);
        if (book_->refuse) return false;
        // Units are not checked for duplicates: scheduling one twice leaves two entries, and
        // CancelAll with its prefix removes both.
        book_->active.push_back(timed);
        return true;
    }
    bool IsScheduled(const std::string& unit) override {
        std::lock_guard lock(book_->mutex);
        return std::any_of(book_->active.begin(), book_->active.end(),
                           [&](const FakeTimerBook::Timer& timer) { return timer.unit == unit; });
    }
    void CancelAll(const std::string& prefix) override {
        std::lock_guard lock(book_->mutex);
        std::erase_if(book_->active, [&](const FakeTimerBook::Timer& timer) {
            // A search limited to position 0 matches only at the start: prefix "rd-" takes "rd-1"
            // but not "x-rd-1", and an empty prefix takes every timer.
            return timer.unit.rfind(prefix, 0) == 0;
        });
    }

  private:
    std::shared_ptr<FakeTimerBook> book_;
};

struct FakeDesktopBook {
    std::mutex mutex;
    bool refuse = false;  // nothing answers on the bus
    std::uint32_t nextId = 41;
    std::map<std::uint32_t, std::string> onScreen;  // id: title
    int shows = 0;
    std::vector<std::uint32_t> closed;

    std::map<std::uint32_t, std::string> OnScreen() {
        std::lock_guard lock(mutex);
        return onScreen;
    }
};

class FakeNotificationBus : public NotificationBus {
  public:
    explicit FakeNotificationBus(std::shared_ptr<FakeDesktopBook> book) : book_(std::move(book)) {}
    std::optional<std::uint32_t> Show(const std::string& title, const std::string&) override {
        std::lock_guard lock(book_->mutex);
        if (book_->refuse) return std::nullopt;
        ++book_->shows;
        // Ids run 41, 42 and so on; a refused Show uses none up.
        const std::uint32_t id = book_->nextId++;
        book_->onScreen[id] = title;
        return id;
    }
    bool Close(std::uint32_t id) override {
        std::lock_guard lock(book_->mutex);
        if (book_->refuse) return false;
        // Recorded even if the id is not on screen; erasing an absent id does nothing, so closing
        // twice returns true twice and is listed twice.
        book_->closed.push_back(id);
        book_->onScreen.erase(id);
        return true;
    }

  private:
    std::shared_ptr<FakeDesktopBook> book_;
};

}  // namespace rd
