// libnotify is not linked: it is opened by the first notification shown or closed, and a library
// that is missing, or is not libnotify, is refused with a reason that names it.
#include "platform/services/notifications/backends/NotifyLibrary.hpp"

#include <dlfcn.h>
#include <gtest/gtest.h>

#include "platform/services/notifications/backends/LibnotifyBus.hpp"

namespace rd::test {
namespace {

bool NotifyLibraryIsLoaded() {
    void* loaded = dlopen(kNotifyLibraryFile, RTLD_LAZY | RTLD_NOLOAD);
    if (loaded) dlclose(loaded);  // only the reference NOLOAD took
    return loaded != nullptr;
}

TEST(NotifyLibrary, IsNotLoadedByMakingTheBusOnlyWhenOpened) {
    ASSERT_FALSE(NotifyLibraryIsLoaded()) << "this test program must not link libnotify";
    { LibnotifyBus bus("rescue-drive-test"); }
    EXPECT_FALSE(NotifyLibraryIsLoaded());
    ASSERT_TRUE(SharedNotifyLibrary()) << SharedNotifyLibrary().error();
    EXPECT_TRUE(NotifyLibraryIsLoaded());
}

TEST(NotifyLibrary, OpeningSaysWhatIsWrongWithTheLibrary) {
    struct Case {
        const char* file;
        const char* failure;  // null: opens
    };
    const Case cases[] = {
        {"libnotify-not-installed.so.4", "cannot load libnotify-not-installed.so.4 ("},
        {"libc.so.6", "libc.so.6 lacks notify_init, notify_uninit"},
        {kNotifyLibraryFile, nullptr},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        const Result<NotifyLibrary> opened = OpenNotifyLibrary(test.file);
        if (!test.failure) {
            ASSERT_TRUE(opened) << opened.error();
            EXPECT_NE(opened->notification_show, nullptr);
            EXPECT_NE(opened->object_unref, nullptr) << "GLib's, through libnotify";
        } else {
            ASSERT_FALSE(opened);
            EXPECT_EQ(opened.error().rfind(test.failure, 0), 0u) << opened.error();
        }
    }
}

}  // namespace
}  // namespace rd::test
