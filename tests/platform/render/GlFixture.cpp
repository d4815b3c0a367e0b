// GlFixture: the offscreen test window, and the graphics driver pinned for the leak checker.
#include "GlFixture.hpp"

#include <dlfcn.h>

namespace rd::test {

void KeepGraphicsDriverLoaded() {
    static const bool done = [] {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libEGL.so.1",
                                   "libGL.so.1",       "libGLX.so.0",      "libGLdispatch.so.0",
                                   "libdbus-1.so.3"};
        for (const char* library : libraries)
            dlopen(library, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        // The driver itself sits in a folder of its own.
        const char* drivers[] = {"/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so",
                                 "/usr/lib/aarch64-linux-gnu/dri/swrast_dri.so"};
        for (const char* driver : drivers)
            dlopen(driver, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
        return true;
    }();
    (void)done;
}

std::unique_ptr<SdlWindow> OpenOffscreenTestWindow(int width, int height) {
    KeepGraphicsDriverLoaded();
    WindowOptions options;
    options.width = width;
    options.height = height;
    options.hidden = true;
    options.offscreen = true;
    return SdlWindow::Open(options);
}

}  // namespace rd::test
