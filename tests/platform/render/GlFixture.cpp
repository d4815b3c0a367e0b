// GlFixture: the offscreen test window, the driver pinned for the leak checker, pixel checks.
#include "GlFixture.hpp"

#include <dlfcn.h>

#include "platform/math/Mathf.hpp"

namespace rd::test {

// Opens hidden GL windows for the picture tests and measures the pictures they give. Opening a
// window first pins the graphics libraries in memory, since that must happen before SDL loads and
// later closes them. The two pixel helpers hold no state and work on any captured image.
void KeepGraphicsDriverLoaded() {
    // A local static runs the lambda once per process, however many windows the tests open.
    static const bool done = [] {
        const char* libraries[] = {"libEGL_mesa.so.0", "libGLX_mesa.so.0", "libEGL.so.1",
                                   "libGL.so.1",       "libGLX.so.0",      "libGLdispatch.so.0",
                                   "libdbus-1.so.3"};
        // Results are ignored on purpose: a name that this machine lacks is skipped. RTLD_NODELETE
        // keeps a library mapped even after its last dlclose.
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

float Share(const PixelImage& image, float x0, float y0, float x1, float y1,
            const std::function<bool(Color)>& test) {
    int passed = 0, total = 0;
    // Bounds are cut to whole pixels and the end is left out. With a width of 640, 0.42 to 0.58
    // covers columns 268 to 370.
    for (int y = static_cast<int>(y0 * image.height); y < static_cast<int>(y1 * image.height);
         ++y) {
        for (int x = static_cast<int>(x0 * image.width); x < static_cast<int>(x1 * image.width);
             ++x) {
            ++total;
            passed += test(image.At(x, y)) ? 1 : 0;
        }
    }
    // A rectangle smaller than a pixel can hold none, and then the share is 0 instead of a
    // division by zero.
    return total ? static_cast<float>(passed) / total : 0;
}

// Alpha is not compared.
bool Near(Color a, Color b, float tolerance) {
    return Mathf::Abs(a.r - b.r) <= tolerance && Mathf::Abs(a.g - b.g) <= tolerance &&
           Mathf::Abs(a.b - b.b) <= tolerance;
}

}  // namespace rd::test
