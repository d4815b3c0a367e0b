// HelpFormat: --help in groups, each option's argument named, within 80 columns, exit codes last.
#pragma once

#include <array>

namespace CLI {
class App;
}

namespace rd {

// The groups of --help and of the manual page's options, in the order both show them.
namespace help_group {
inline constexpr const char* kPlaying = "Playing";
inline constexpr const char* kDriver = "The automatic driver";
inline constexpr const char* kRecordings = "Recordings and traces";
inline constexpr const char* kDevelopers = "Developers";
}  // namespace help_group
inline constexpr std::array<const char*, 4> kHelpGroups{
    help_group::kPlaying, help_group::kDriver, help_group::kRecordings, help_group::kDevelopers};

// What the program's exit code says, for --help and the manual page alike.
struct ExitCodeMeaning {
    int code;
    const char* meaning;
};
inline constexpr ExitCodeMeaning kExitCodes[] = {
    {0, "The game quit normally, or every automatic run was driven to its end."},
    {1,
     "The game could not start: no display was found and no headless run was asked for, "
     "it is already running with the data folder, no home folder is known (HOME is not "
     "set), or no window with OpenGL 3.3 opened (a game that would have shown in a window "
     "also tells why in a message box). Or progress could not be saved, or a run failed: a "
     "replay came out otherwise, an automatic run did not end, a picture or an output file "
     "could not be written."},
    {2, "A bad command line, or no folder of game data; one line on standard error says why."},
};

inline constexpr int kHelpColumns = 80;

// Gives app the grouped, wrapped help and the exit codes as its footer.
void UseHelpFormat(CLI::App& app);

}  // namespace rd
