// CommandLineChecks: the checks the command line's values share, each refusing in one line.
#pragma once

#include <CLI/CLI.hpp>
#include <string>

namespace rd {

// A whole number of 1 or more: "must be at least 1" for anything else.
const CLI::Validator& AtLeastOne();

// An empty value ('' or --flag=) is refused for every option that takes one: an empty number
// would read as 0 and an empty folder as the default one.
void RefuseEmptyValues(CLI::App& app);

// Empty when a clock moved by `text` seconds still reads a day of the years 1 to 9999.
std::string CheckClockOffset(const std::string& text);

}  // namespace rd
