// ManPage: rescue-drive(6) in roff, its OPTIONS section walked from the CLI11 option table.
#include "app/ManPage.hpp"

#include "app/HelpFormat.hpp"

#include <CLI/CLI.hpp>
#include <sstream>

#include "platform/core/GameFiles.hpp"

namespace rd {

namespace {

// Text as roff prints it: backslashes and hyphens escaped, no line read as a request.
std::string Roff(const std::string& text) {
    // Each character is escaped on its own: "--data-dir" becomes "\-\-data\-dir". Text that
    // already holds roff markup must not pass through here, since its backslashes would be
    // printed.
    std::string out;
    for (const char c : text) {
        if (c == '\\') {
            out += "\\e";
        } else if (c == '-') {
            out += "\\-";
        } else {
            out += c;
        }
    }
    // A line that begins with a dot or an apostrophe is a request to roff; "\&" prints nothing but
    // takes that first place. It is put in after the loop, so its own backslash is not escaped.
    // Only the start of `text` is guarded, not lines inside it.
    if (!out.empty() && (out[0] == '.' || out[0] == '\'')) out.insert(0, "\\&");
    return out;
}

// "INT:POSITIVE" or "TEXT:{clean,fast}" as the argument's name: the part before the check.
std::string ArgumentName(const CLI::Option& option) {
    // Without a colon, find gives npos and substr returns the whole type name.
    const std::string type = option.get_type_name();
    return type.substr(0, type.find(':'));
}

// Writes one tagged paragraph: .TP takes the next line as its tag, so the names and the argument
// must stay on a single line, and the newline before the description ends the tag. "-h,--help"
// becomes two bold names with a comma between them.
void WriteOption(std::ostringstream& page, const CLI::Option& option) {
    page << ".TP\n";
    bool first = true;
    for (const std::string& name : CLI::detail::split(option.get_name(false, true), ',')) {
        page << (first ? "" : ", ") << "\\fB" << Roff(name) << "\\fR";
        first = false;
    }
    // Flags have type size 0 and take no argument, so their tag ends with the names.
    if (option.get_type_size() != 0 && !ArgumentName(option).empty()) {
        page << " \\fI" << Roff(ArgumentName(option)) << "\\fR";
    }
    const std::string description = option.get_description();
    page << "\n" << Roff(description);
    // Closes the description so that "Not together with" starts a new sentence; a text that has
    // its own full stop does not get a second one.
    if (!description.empty() && description.back() != '.') page << ".";
    // CLI11 notes an exclusion on both options, so --replay lists --seed here and --seed lists
    // --replay, although ParseCommandLine states it once.
    if (!option.get_excludes().empty()) {
        page << " Not together with";
        for (const CLI::Option* other : option.get_excludes()) {
            page << " \\fB" << Roff(other->get_name()) << "\\fR";
        }
        page << ".";
    }
    page << "\n";
}

// Everything but the options: what the game is, how it is played, and where it keeps things.
constexpr const char* kAfterOptions = R"(.SH CONTROLS
.TP
Arrow keys or W, A, S, D
Steer, accelerate and brake.
.TP
Space
The siren: the traffic ahead gives way.
.TP
P
Pause.
.TP
Escape
Back.
.TP
F11
Switch between window and fullscreen.
.TP
F12
Save a picture into pictures/ of the data folder.
.TP
Game controller
The left stick and the triggers drive, the south button is the siren, start pauses, east
or back goes back.
)";

// Written to the page as it stands, without Roff, so hyphens in option names are escaped by hand.
// The options listed under DISPLAY repeat the conditions of headlessAsked in FindGameData, and the
// exit code for a missing home repeats FindFolders; a change there has to be made here too.
constexpr const char* kAfterFiles = R"(.SH ENVIRONMENT
.TP
\fBXDG_DATA_HOME\fR, \fBXDG_CONFIG_HOME\fR, \fBXDG_CACHE_HOME\fR, \fBXDG_STATE_HOME\fR
The folders above; a value that is not an absolute path is ignored.
.TP
\fBHOME\fR
The base of each folder above whose variable is not set. Without it and without the
variables the game says so in one line and exits with code 1, unless \fB\-\-data\-dir\fR
names a folder.
.TP
\fBSDL_AUDIODRIVER\fR
The sound output; \fBdummy\fR runs the game silent.
.TP
\fBLP_NUM_THREADS\fR
The number of threads of Mesa's software renderer (default: one per core the game may use).
.TP
\fBDISPLAY\fR, \fBWAYLAND_DISPLAY\fR
Without either, no window opens: the game runs headless when asked to (\fB\-\-headless\fR,
\fB\-\-autoplay\fR, \fB\-\-replay\fR, \fB\-\-frames\fR, \fB\-\-screenshot\fR); otherwise it says that
no display was found and exits with code 1.
)";

// The first example needs both flags, since CheckAutoplayFlags refuses --autoplay without
// --headless. In the second, 120 frames of 1/60 s make the two seconds, so the number and the
// words change together.
constexpr const char* kExamples = R"(.SH EXAMPLES
.TP
rescue\-drive \-\-headless \-\-autoplay \-\-seed 7
The automatic driver plays one run without a window and prints a JSON result line.
.TP
rescue\-drive \-\-screenshot picture.png \-\-frames 120
Renders two seconds of the menu offscreen and saves the last frame.
)";

// The files named as the game names them, from the one list of its files.
void WriteFiles(std::ostream& page) {
    // Only the file names go through Roff; the text around them holds its markup already, with
    // doubled backslashes because these are ordinary literals. What DIR holds follows FindFolders
    // and AssembleEngine, which put the log and the settings into the data folder, while
    // OpenFolders keeps the cache at its default place.
    page
        << ".SH FILES\n.TP\n"
        << "\\fI$XDG_DATA_HOME/rescue\\-drive\\fR (usually \\fI~/.local/share/rescue\\-drive\\fR)\n"
        << "The data folder: the saved game (" << Roff(game_file::kStore)
        << "), the embedded cloud save (" << Roff(game_file::kCloudStore) << "), reminders ("
        << Roff(game_file::kReminders) << ", " << Roff(game_file::kReminderIds)
        << "), the lock that keeps a second copy of the game off it (" << Roff(game_file::kLock)
        << "), the window's size (" << Roff(game_file::kWindow) << "), the best endless run ("
        << Roff(game_file::kEndlessBest) << ") and pictures/.\n"
        << ".TP\n"
        << "\\fI$XDG_CONFIG_HOME/rescue\\-drive\\fR (usually \\fI~/.config/rescue\\-drive\\fR)\n"
        << "Settings (" << Roff(game_file::kServiceSettings)
        << ": the online services and the ad unit ids; keep it private, \\fBchmod 600\\fR).\n"
        << ".TP\n"
        << "\\fI$XDG_CACHE_HOME/rescue\\-drive\\fR (usually \\fI~/.cache/rescue\\-drive\\fR)\n"
        << "The built\\-in sounds, made once and kept; deleting the folder is always safe.\n"
        << ".TP\n"
        << "\\fI$XDG_STATE_HOME/rescue\\-drive\\fR (usually "
           "\\fI~/.local/state/rescue\\-drive\\fR)\n"
        << "The log (" << Roff(game_file::kLog) << ").\n"
        << ".TP\n"
        // Not bold in the tag: the tags in bold are the options'.
        << "\\fIDIR\\fR (with \\-\\-data\\-dir \\fIDIR\\fR)\n"
        << "The saves, the lock, the settings and the log, all together; the cache stays where it\n"
        << "is.\n"
        << ".TP\n"
        << "\\fIshare/rescue\\-drive\\fR of the installation prefix\n"
        << "The game's data files, found from the program's own place (assets/ beside the program\n"
        << "comes first); \\fB\\-\\-assets\\-dir\\fR chooses another folder.\n";
}

}  // namespace

// Builds the whole page in memory from `app`, which must already have its options, groups and
// exclusions; ParseCommandLine calls it after a successful parse. Each piece ends with a newline,
// because the next one opens with a request that roff recognises only at the start of a line.
std::string ManPage(const CLI::App& app, const std::string& version) {
    // "Rescue Drive: drive ..." names the game; the page's NAME line wants what it does.
    std::string summary = app.get_description();
    // In "Rescue Drive: drive an emergency vehicle" the colon is at 12, so 14 characters go and
    // "drive an emergency vehicle" is left. A description without ": " is kept whole.
    if (const auto colon = summary.find(": "); colon != std::string::npos) {
        summary.erase(0, colon + 2);
    }
    std::ostringstream page;
    page << ".TH RESCUE\\-DRIVE 6 \"\" \"rescue\\-drive " << Roff(version) << "\" \"Games\"\n"
         << ".SH NAME\nrescue\\-drive \\- " << Roff(summary) << "\n"
         << ".SH SYNOPSIS\n\\fBrescue\\-drive\\fR [\\fIOPTIONS\\fR]\n"
         << ".SH DESCRIPTION\n"
         << "Drive a fire truck, an ambulance, an emergency car or a police car along an endless\n"
         << "road through traffic. Switch the siren on and the traffic gives way; reach the\n"
         << "accident site before the time runs out. Four cities of ten levels, each level with\n"
         << "three missions; coins and diamonds buy timed upgrades in the car shop.\n"
         << ".SH OPTIONS\n";
    // The groups of --help in its order; hidden options (no group) stay out of both.
    for (const char* group : kHelpGroups) {
        // An option shows up only if its group is one of kHelpGroups: --help-man, with an empty
        // group, is left out, and so would be one with a misspelt group.
        page << ".SS " << Roff(group) << "\n";
        for (const CLI::Option* option :
             app.get_options([group](const CLI::Option* o) { return o->get_group() == group; })) {
            WriteOption(page, *option);
        }
    }
    // CONTROLS, FILES and ENVIRONMENT follow the options in this order, then the exit codes from
    // the table that make_footer prints too, and the examples last.
    page << kAfterOptions;
    WriteFiles(page);
    page << kAfterFiles << ".SH EXIT STATUS\n";
    for (const ExitCodeMeaning& exit : kExitCodes)
        page << ".TP\n" << exit.code << "\n" << Roff(exit.meaning) << "\n";
    page << kExamples;
    return page.str();
}

}  // namespace rd
