// Fuzz target: the service settings file's text; it is accepted or refused with a reason, and
// what is accepted only points at allowed addresses.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/services/common/backends/ServiceSettingsFile.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto parsed = rd::ParseServiceSettings(text);
    if (!parsed) {
        if (parsed.error().empty()) __builtin_trap();  // a refusal says why
        return 0;
    }
    const auto& settings = parsed.value();
    if (!settings) return 0;  // names no online service
    for (const std::string* url :
         {&settings->graphUrl, &settings->authUrl, &settings->tokenUrl, &settings->databaseUrl})
        if (!rd::IsAllowedServiceUrl(*url)) __builtin_trap();
    if (settings->timeout.count() <= 0) __builtin_trap();
    return 0;
}
