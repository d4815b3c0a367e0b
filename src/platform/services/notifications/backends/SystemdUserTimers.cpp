// SystemdUserTimers: the systemd-run line, and posix_spawnp with the output sent to /dev/null,
// then the exit status.
#include "platform/services/notifications/backends/SystemdUserTimers.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <sstream>

// Builds argument vectors for systemd's command-line tools, runs each as a child process and
// judges the outcome by its exit status alone. Scheduling turns the moment into UTC text, places
// it in the option list and appends the caller's command. Checking and cancelling address the same
// timers by unit name with ".timer" added. Children inherit this process's environment, through
// which the tools find the user's service manager.
extern char** environ;

namespace rd {

namespace {

// The program's exit status, or -1 when it could not be run.
int RunAndWait(const std::vector<std::string>& arguments) {
    // The pointers refer to the strings in `arguments`, which must stay unchanged until the spawn;
    // the list ends with a null, as exec requires.
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    for (int stream : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        posix_spawn_file_actions_addopen(&actions, stream, "/dev/null",
                                         stream == STDIN_FILENO ? O_RDONLY : O_WRONLY, 0);
    }
    pid_t child = 0;
    // Returns an error number directly instead of setting errno, and looks the program up on PATH.
    const int failed = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) return -1;
    int status = 0;
    // A signal can interrupt the wait, so EINTR tries again; the child is still to be collected.
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) return -1;
    }
    // A child ended by a signal has no exit status and counts as not run.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

std::string FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::istringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':')) {
        // An empty entry, as in "/usr/local/bin::/usr/bin", is passed over; the first folder with
        // a match wins.
        if (folder.empty()) continue;
        const std::filesystem::path candidate = std::filesystem::path(folder) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
    }
    return {};
}

// 86400 gives "1970-01-02 00:00:00 UTC". The zone is spelled out so that the manager does not read
// the moment as local time. A moment gmtime_r cannot convert gives an empty string.
std::string CalendarMoment(std::int64_t unixSeconds) {
    const auto seconds = static_cast<std::time_t>(unixSeconds);
    std::tm utc{};
    if (!gmtime_r(&seconds, &utc)) return {};
    char text[40];
    const std::size_t length = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S UTC", &utc);
    return std::string(text, length);
}

std::vector<std::string> SystemdRunArguments(const TimedCommand& timed) {
    std::vector<std::string> arguments{"systemd-run",
                                       "--user",
                                       "--quiet",
                                       "--collect",
                                       "--unit=" + timed.unit,
                                       "--on-calendar=" + CalendarMoment(timed.atUnixSeconds),
                                       "--timer-property=AccuracySec=1s"};
    if (!timed.output.empty())
        arguments.push_back("--property=StandardOutput=append:" + timed.output.string());
    // Ends systemd-run's own options, so dashed arguments such as --print-id reach the command.
    arguments.push_back("--");
    arguments.insert(arguments.end(), timed.command.begin(), timed.command.end());
    return arguments;
}

bool SystemdUserTimers::Schedule(const TimedCommand& timed) {
    return RunAndWait(SystemdRunArguments(timed)) == 0;
}

// A timer waiting for its moment is active, and is-active exits with 0 for it.
bool SystemdUserTimers::IsScheduled(const std::string& unit) {
    return RunAndWait({"systemctl", "--user", "--quiet", "is-active", unit + ".timer"}) == 0;
}

// The exit status is ignored, so the caller learns nothing of a failure.
void SystemdUserTimers::CancelAll(const std::string& prefix) {
    // systemctl matches the pattern itself against the loaded units.
    RunAndWait({"systemctl", "--user", "stop", prefix + "*.timer"});
}

}  // namespace rd
