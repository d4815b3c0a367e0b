// NotifyLibrary: libnotify opened at run time, by the first notification shown or closed, so that
// a start that shows none neither maps nor relocates it and GLib, GIO and gdk-pixbuf below it.
#pragma once

#include <libnotify/notify.h>

#include "platform/core/Result.hpp"

namespace rd {

// Debian's libnotify4, the one the build's headers describe.
inline constexpr const char* kNotifyLibraryFile = "libnotify.so.4";

// The functions LibnotifyBus calls; the GLib ones are found through libnotify's own.
struct NotifyLibrary {
    gboolean (*init)(const char* appName);
    void (*uninit)();
    NotifyNotification* (*notification_new)(const char* summary, const char* body,
                                            const char* icon);
    gboolean (*notification_show)(NotifyNotification*, GError**);
    gboolean (*notification_close)(NotifyNotification*, GError**);
    void (*object_get)(gpointer, const gchar*, ...);
    void (*object_set)(gpointer, const gchar*, ...);
    void (*object_unref)(gpointer);
    void (*error_free)(GError*);
};

// The library in this file, every function looked up; the failure says what is missing.
Result<NotifyLibrary> OpenNotifyLibrary(const char* file);

// kNotifyLibraryFile, opened once a process on the first call.
const Result<NotifyLibrary>& SharedNotifyLibrary();

}  // namespace rd
