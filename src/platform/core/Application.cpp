// Application: what the program runs on and its version.
#include "platform/core/Application.hpp"

namespace rd {

RuntimePlatform Application::platform() {
#if defined(__ANDROID__)
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Linux;
#endif
}

std::string_view Application::version() {
    return "0.1.0";
}

}  // namespace rd
