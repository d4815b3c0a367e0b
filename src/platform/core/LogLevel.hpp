// LogLevel: how serious a log line is; also used as a threshold, where Off silences a sink.
#pragma once

namespace rd {

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Off = 3 };

}  // namespace rd
