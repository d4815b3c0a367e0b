// Fuzz target: the recording reader on any bytes; it must refuse or accept, never misbehave.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/replay/Recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    if (!rd::ParseRecording(bytes, "fuzz.jsonl", error) && error.empty()) __builtin_trap();
    return 0;
}
