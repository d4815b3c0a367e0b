// ManPage: the manual page rescue-drive(6), written from the program's own option table.
#pragma once

#include <string>

namespace CLI {
class App;
}

namespace rd {

// The page in roff (man macros): the options are the ones --help lists, with their help text,
// so the two cannot disagree; the controls, files and exit codes around them are fixed text.
std::string ManPage(const CLI::App& app, const std::string& version);

}  // namespace rd
