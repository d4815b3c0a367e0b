// BrowserMotion: emscripten's device-motion callback, the sign of the platform and the screen's
// turn applied to each reading.
#include "platform/input/backends/BrowserMotion.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/input/backends/SdlInputSource.hpp"

namespace rd {

namespace {

constexpr double kStandardGravity = 9.80665;

// iOS Safari is the browser that asks for motion permission; it reports the turned signs.
// clang-format off
EM_JS(int, PlatformMotionSign, (), {
    return (typeof DeviceMotionEvent != "undefined" &&
            typeof DeviceMotionEvent.requestPermission == "function") ? 1 : -1;
});

EM_JS(int, ScreenTurnDegrees, (), {
    if (screen.orientation && typeof screen.orientation.angle == "number") {
        return screen.orientation.angle;
    }
    return typeof window.orientation == "number" ? window.orientation : 0;
});
// clang-format on

EM_BOOL OnMotion(int, const EmscriptenDeviceMotionEvent* event, void* user) {
    // Emscripten 3.1.6 does not fill supportedFields: a reading the device lacks comes as NaN.
    const double x = event->accelerationIncludingGravityX;
    const double y = event->accelerationIncludingGravityY;
    const double z = event->accelerationIncludingGravityZ;
    if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(z)) return EM_FALSE;
    if (x == 0 && y == 0 && z == 0) return EM_FALSE;  // a desktop's empty event
    const double scale = PlatformMotionSign() / kStandardGravity;
    double screenX = x;
    double screenY = y;
    switch ((ScreenTurnDegrees() % 360 + 360) % 360) {
        case 90:  // turned counter-clockwise: the phone's top is at the screen's left
            screenX = -y;
            screenY = x;
            break;
        case 180:
            screenX = -x;
            screenY = -y;
            break;
        case 270:
            screenX = y;
            screenY = -x;
            break;
        default:
            break;
    }
    auto* input = static_cast<SdlInputSource*>(user);
    input->SetAcceleration(Vector3{static_cast<float>(screenX * scale),
                                   static_cast<float>(screenY * scale),
                                   static_cast<float>(z * scale)});
    return EM_TRUE;
}

}  // namespace

void FollowDeviceMotion(SdlInputSource& input) {
    emscripten_set_devicemotion_callback(&input, EM_FALSE, &OnMotion);
}

void StopFollowingDeviceMotion() {
    emscripten_set_devicemotion_callback(nullptr, EM_FALSE, nullptr);
}

}  // namespace rd
