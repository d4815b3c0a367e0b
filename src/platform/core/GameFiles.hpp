// GameFiles: every file the game keeps in its data, settings and cache folders, by name, and the
// checked opening of them that never follows a link, never waits on a pipe and never reads
// without a limit.
#pragma once

#include <cstddef>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.hpp"

namespace rd {

// The base names. What the game makes beside one of them (a journal, a damaged copy kept aside,
// a rotated log, a temporary file) begins with it.
namespace game_file {
inline constexpr const char* kStore = "prefs.sqlite3";
inline constexpr const char* kCloudStore = "cloud.sqlite3";
inline constexpr const char* kLog = "rescue-drive.log";
inline constexpr const char* kLock = "rescue-drive.lock";
inline constexpr const char* kReminders = "reminders.json";
inline constexpr const char* kReminderIds = "reminder-ids";  // appended to by the user's timers
inline constexpr const char* kServiceSettings = "services.json";
inline constexpr const char* kWindow = "window.txt";  // the window's size and fullscreen state
inline constexpr const char* kEndlessBest = "endless-best.ghost";  // the best endless run's path
}  // namespace game_file

// State is the log's own folder; with --data-dir the log is kept in the data folder.
enum class GameFolder { Data, Settings, Cache, State };

// A folder and the kind of files the game keeps in it (--data-dir is both data and settings).
struct GameFolderOf {
    std::filesystem::path path;
    GameFolder kind;
};

// True when a file named `name` in a folder of this kind is one of the game's own. Everything in
// the cache folder is.
bool IsGameFileName(GameFolder kind, std::string_view name);

// The companions SQLite keeps beside a database file.
inline constexpr const char* kSqliteCompanions[] = {"-wal", "-shm", "-journal"};

// Empty when `file` is missing or a regular file; else what it is instead ("a link", "a pipe",
// "a folder", ...), for one line naming it.
std::string NotARegularFile(const std::filesystem::path& file);

// The whole of `file`, read without following a link and without waiting on a pipe; none when
// it does not exist; a failure (one line naming it) when it is a link, anything but a regular
// file, larger than maxBytes, or cannot be read.
Result<std::optional<std::string>> ReadGameFile(const std::filesystem::path& file,
                                                std::size_t maxBytes);

// Puts `bytes` in place as `file` whole: written under a fresh name beside it (never through a
// link), synced, then renamed over it. A failure names the file and says why.
Result<bool> ReplaceGameFile(const std::filesystem::path& file, std::string_view bytes);

// A descriptor of `file` opened with `flags` (O_CREAT makes it private to the user), refused when
// it is a link or anything but a regular file; -1 with `error` set otherwise.
int OpenGameFile(const std::filesystem::path& file, int flags, std::string& error);
// The same as a stdio stream of `mode` ("rb", "ab", ...); null with `error` set when refused.
std::FILE* OpenGameStream(const std::filesystem::path& file, int flags, const char* mode,
                          std::string& error);

// Renames `file` and its SQLite companions to `file`.corrupt-<stamp> (with -N when taken); the
// name it now has, or a failure saying why. A link is moved, never its target.
Result<std::filesystem::path> KeepAside(const std::filesystem::path& file,
                                        const std::string& stamp);

}  // namespace rd
