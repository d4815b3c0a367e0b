// LibnotifyBus: a notification object per call; closing one shown earlier goes by its id alone.
#include "platform/services/notifications/backends/LibnotifyBus.hpp"

#include "platform/core/Debug.hpp"
#include "platform/services/notifications/backends/NotifyLibrary.hpp"

namespace rd {

namespace {

// Logs the failure at debug level (the caller warns once) and frees it.
bool Succeeded(const NotifyLibrary& notify, gboolean done, GError* error, const char* what) {
    // The message belongs to the error object, so it is logged before the object is freed.
    if (error) {
        Debug::LogDebug("Notifications: ", what, ": ", error->message);
        notify.error_free(error);
    }
    return done;
}

}  // namespace

LibnotifyBus::LibnotifyBus(std::string appName) : appName_(std::move(appName)) {}

LibnotifyBus::~LibnotifyBus() {
    // Balances a successful init only; initialised_ is never true while notify_ is null.
    if (initialised_) notify_->uninit();
}

// Show and Close both pass through here first. Success is remembered, but a failed init is not:
// the next call tries it again with the library already opened.
bool LibnotifyBus::Ready() {
    if (initialised_) return true;
    if (!notify_) {
        const Result<NotifyLibrary>& library = SharedNotifyLibrary();
        if (!library) {
            Debug::LogDebug("Notifications: ", library.error());
            return false;
        }
        // Points into the process-wide result, which this object does not own.
        notify_ = &library.value();
    }
    initialised_ = notify_->init(appName_.c_str());
    return initialised_;
}

std::optional<std::uint32_t> LibnotifyBus::Show(const std::string& title, const std::string& text) {
    if (!Ready()) return std::nullopt;
    NotifyNotification* note = notify_->notification_new(title.c_str(), text.c_str(), nullptr);
    GError* error = nullptr;
    std::optional<std::uint32_t> shown;
    if (Succeeded(*notify_, notify_->notification_show(note, &error), error, "show")) {
        gint id = 0;
        // The property is read into a gint through a variable argument list, which the null ends.
        notify_->object_get(note, "id", &id, nullptr);
        // Without a positive id the result stays empty, which the caller takes as no answer.
        if (id > 0) shown = static_cast<std::uint32_t>(id);
    }
    // Drops only the local object; the notification stays on the desktop.
    notify_->object_unref(note);
    return shown;
}

bool LibnotifyBus::Close(std::uint32_t id) {
    if (!Ready()) return false;
    // A blank carrier that is never shown: the id set on it next tells the service which
    // notification to close.
    NotifyNotification* note = notify_->notification_new("", nullptr, nullptr);
    notify_->object_set(note, "id", static_cast<gint>(id), nullptr);
    GError* error = nullptr;
    const bool closed =
        Succeeded(*notify_, notify_->notification_close(note, &error), error, "close");
    notify_->object_unref(note);
    return closed;
}

}  // namespace rd
