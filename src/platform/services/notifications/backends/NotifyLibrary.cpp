// NotifyLibrary: the library opened and each function LibnotifyBus calls looked up.
#include "platform/services/notifications/backends/NotifyLibrary.hpp"

#include <string>

#include "platform/services/common/backends/SharedLibrary.hpp"

namespace rd {

// Opens the library and fills a table of function pointers, which the rest of the program reaches
// through one shared result. All lookups run before the single check for missing names, so a table
// is handed out only when that check finds nothing. A failed open returns early with the opener's
// own error.
Result<NotifyLibrary> OpenNotifyLibrary(const char* file) {
    using Opened = Result<NotifyLibrary>;
    Result<SharedLibrary> opened = SharedLibrary::Open(file);
    if (!opened) return Opened::Failure(opened.error());
    SharedLibrary& library = opened.value();
    NotifyLibrary notify{};
    library.Find("notify_init", notify.init);
    library.Find("notify_uninit", notify.uninit);
    library.Find("notify_notification_new", notify.notification_new);
    library.Find("notify_notification_show", notify.notification_show);
    library.Find("notify_notification_close", notify.notification_close);
    library.Find("g_object_get", notify.object_get);
    library.Find("g_object_set", notify.object_set);
    library.Find("g_object_unref", notify.object_unref);
    library.Find("g_error_free", notify.error_free);
    if (const std::string missing = library.Missing(); !missing.empty()) {
        return Opened::Failure(missing);
    }
    return Opened::Success(notify);
}

const Result<NotifyLibrary>& SharedNotifyLibrary() {
    // Initialised once, even with several threads calling. A failure is kept as well, so later
    // calls get the same error without another attempt to open.
    static const Result<NotifyLibrary> shared = OpenNotifyLibrary(kNotifyLibraryFile);
    return shared;
}

}  // namespace rd
