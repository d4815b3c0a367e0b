// Fuzz target: the checks of the car ratings on any resource text; a record they let through is
// sound.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/core/Debug.hpp"
#include "profile/CarSpecsLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    rd::Debug::SetStderrLevel(rd::LogLevel::Off);  // each refused input logs a line
    rd::Debug::SetFileLevel(rd::LogLevel::Off);
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto specs = rd::ParseCarSpecs(text, 16);
    if (!specs) return 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const auto& record = specs->carSpecsInJson[i];
        if (record.CarName.empty() || !(record.CurSpeed >= 0 && record.CurSpeed <= 10))
            __builtin_trap();
    }
    return 0;
}
