// CommandLineChecks: the checks the command line's values share, each refusing in one line.
#pragma once

#include <CLI/CLI.hpp>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameFiles.hpp"

namespace rd {

// `text` in single quotes, every control character written as an escape (\n, \x1b), so that an
// echoed value never breaks the one line it is echoed in.
std::string Quoted(std::string_view text);
// The same escapes without the quotes, for a whole message.
std::string OneLine(std::string_view text);

// A number written in decimal digits alone (with a leading '-' when `negative`): "0x10", "+5",
// " 5" and "1e3" are refused, as CLI11 would otherwise read them.
const CLI::Validator& DecimalDigits(bool negative);

// "WIDTHxHEIGHT" (or X) in whole numbers; false for anything else, a number too large included.
bool ParseWindowSize(const std::string& text, int& width, int& height);

// Empty when no two of the output files (flag, path) name the same file; else one line saying
// which two do: one of them would be lost.
std::string CheckDistinctOutputs(const std::vector<std::pair<const char*, std::string>>& outputs);

// A whole number of 1 or more: "must be at least 1" for anything else.
const CLI::Validator& AtLeastOne();

// An empty value ('' or --flag=) is refused for every option that takes one: an empty number
// would read as 0 and an empty folder as the default one.
void RefuseEmptyValues(CLI::App& app);

// Empty when a clock moved by `text` seconds still reads a day of the years 1 to 9999.
std::string CheckClockOffset(const std::string& text);

// Empty when the program may write `target` (given by `flag`); else one line saying that it is
// one of the game's own files in one of `folders` (the stores and their journals, damaged copies
// kept aside, the log, the lock, the reminders, the settings, the cache). Links to them count
// as them.
std::string CheckOutputTarget(const char* flag, const std::filesystem::path& target,
                              const std::vector<GameFolderOf>& folders);

}  // namespace rd
