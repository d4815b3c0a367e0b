// LogLevel: how serious a log line is; also used as a threshold, where Off silences a sink.
#pragma once

namespace rd {

// Debug is for lines written every frame: left out of the file and stderr unless asked for.
enum class LogLevel { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

}  // namespace rd
