// Fuzz target: the recording reader on any bytes; it must refuse or accept, never misbehave.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/replay/Recording.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto recording = rd::ParseRecording(bytes, "fuzz.jsonl");
    if (!recording && recording.error().empty()) __builtin_trap();  // a refusal says why
    return 0;
}
