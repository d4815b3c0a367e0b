// LogText: outside text made safe for one log line (valid UTF-8, no control characters).
#pragma once

#include <string>
#include <string_view>

namespace rd {

// The text as it is when it is valid UTF-8 without control characters; otherwise each byte of
// an invalid sequence, and each control character (a newline would split the line), is written
// as \xNN. For text from files and replies, which may hold anything, before it is logged.
std::string LogSafe(std::string_view text);

}  // namespace rd
