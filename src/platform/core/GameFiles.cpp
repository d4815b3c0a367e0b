// GameFiles: one table of owned names; opens with O_NOFOLLOW and O_NONBLOCK, checked by fstat.
#include "platform/core/GameFiles.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace rd {

namespace fs = std::filesystem;

namespace {

// Tells the game's own file names from others, and opens, reads, replaces and moves aside single
// files. OpenGameFile is the shared way to an existing file: OpenGameStream and ReadGameFile go
// through it and rely on its error text, and ReadGameFile also on the errno it leaves.
// ReplaceGameFile writes a new file and renames it over the old one, and KeepAside works on names
// alone without opening anything. The constant table of names is the only shared data.
struct OwnedName {
    GameFolder kind;
    std::string_view begins;  // empty: every name
};

// Matched as prefixes within one folder kind, so "prefs.sqlite3-wal" counts through the kStore
// entry in Data but not in Settings. The log is listed twice because it may live in either of two
// folders.
constexpr OwnedName kOwnedNames[] = {
    {GameFolder::Data, game_file::kStore},
    {GameFolder::Data, game_file::kCloudStore},
    {GameFolder::Data, game_file::kLog},
    {GameFolder::Data, game_file::kLock},
    {GameFolder::Data, game_file::kReminders},
    {GameFolder::Data, game_file::kReminderIds},
    {GameFolder::Data, game_file::kWindow},
    {GameFolder::Data, game_file::kEndlessBest},
    {GameFolder::Settings, game_file::kServiceSettings},
    {GameFolder::Cache, ""},
    {GameFolder::State, game_file::kLog},
};

const char* KindOf(mode_t mode) {
    if (S_ISLNK(mode)) return "a link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a pipe";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a regular file";
}

std::string Refusal(const fs::path& file, const char* what) {
    return file.string() + " is " + what + ", not a file the game opens";
}

}  // namespace

bool IsGameFileName(GameFolder kind, std::string_view name) {
    for (const OwnedName& owned : kOwnedNames) {
        if (owned.kind == kind && name.starts_with(owned.begins)) return true;
    }
    return false;
}

// Uses lstat, not stat, so a link is reported as a link whatever it points to. A failing lstat
// gives an empty text, the same answer as for a regular file.
std::string NotARegularFile(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {};
    return S_ISREG(info.st_mode) ? std::string{} : Refusal(file, KindOf(info.st_mode));
}

// The type is checked with fstat on the open descriptor, not on the path beforehand, so the file
// checked is the file used even if the name changes hands in between. On success the caller owns
// the descriptor.
int OpenGameFile(const fs::path& file, int flags, std::string& error) {
    // O_NONBLOCK: opening a pipe returns at once instead of waiting for a writer.
    const int fd = ::open(file.c_str(), flags | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
        // With O_NOFOLLOW a link as the last part of the path fails with ELOOP, which gets the
        // clearer wording.
        error =
            errno == ELOOP ? Refusal(file, "a link") : file.string() + ": " + std::strerror(errno);
        return -1;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        error = Refusal(file, KindOf(info.st_mode));
        ::close(fd);
        // Set after close, which could overwrite it; ReadGameFile would take ENOENT to mean that
        // the file does not exist.
        errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;  // never ENOENT: there is something
        return -1;
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    return fd;
}

std::FILE* OpenGameStream(const fs::path& file, int flags, const char* mode, std::string& error) {
    const int fd = OpenGameFile(file, flags, error);
    if (fd < 0) return nullptr;
    std::FILE* stream = ::fdopen(fd, mode);
    // A failed fdopen does not take over the descriptor, so it is closed here; on success fclose
    // on the stream closes it too.
    if (!stream) {
        error = file.string() + ": " + std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

Result<std::optional<std::string>> ReadGameFile(const fs::path& file, std::size_t maxBytes) {
    using Read = Result<std::optional<std::string>>;
    std::string error;
    const int fd = OpenGameFile(file, O_RDONLY, error);
    if (fd < 0) {
        // A missing file is a success without a value, so callers can tell a first run from an
        // unreadable file.
        if (errno == ENOENT) return Read::Success(std::nullopt);
        return Read::Failure(error);
    }
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            error = file.string() + ": " + std::strerror(errno);
            break;
        }
        if (got == 0) break;
        // Checked before appending, so text never grows past maxBytes, and a file of exactly that
        // size still passes. With a limit of 100000, reads of 65536 and 34464 bytes are accepted;
        // one byte more makes 100001 and fails.
        if (text.size() + static_cast<std::size_t>(got) > maxBytes) {
            error = file.string() + " is larger than " + std::to_string(maxBytes) +
                    " bytes, more than the game ever writes there";
            break;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    // Whatever was read before the error is dropped, never returned as a partial text.
    if (!error.empty()) return Read::Failure(error);
    return Read::Success(std::move(text));
}

Result<bool> ReplaceGameFile(const fs::path& file, std::string_view bytes) {
    // Kept in the same folder as the target, because rename cannot cross file systems. mkstemp
    // overwrites the six X's in this string, which then holds the real name for the rename and
    // unlink below.
    std::string temporary = file.string() + ".new-XXXXXX";
    const int fd = ::mkstemp(temporary.data());  // a new file: O_EXCL never follows a link
    const auto failed = [&file](const char* doing) {
        return Result<bool>::Failure(file.string() + ": " + doing + " (" + std::strerror(errno) +
                                     ")");
    };
    if (fd < 0) return failed("cannot be written");
    std::size_t done = 0;
    // write may take fewer bytes than asked, so the loop goes on from done until all are written
    // or an error stops it.
    while (done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) break;
        done += static_cast<std::size_t>(wrote);
    }
    // The data is synced before the rename, so the final name is not given to contents that have
    // yet to reach the disk.
    const bool whole = done == bytes.size() && ::fsync(fd) == 0;
    Result<bool> failure = failed("cannot be written");  // before close and unlink change errno
    ::close(fd);
    // rename swaps the name in one step: a reader sees the old file or the whole new one. After
    // any failure the old file is untouched and the temporary one is removed.
    if (whole && ::rename(temporary.c_str(), file.c_str()) == 0) return Result<bool>::Success(true);
    if (whole) failure = failed("cannot be put in place");
    ::unlink(temporary.c_str());
    return failure;
}

Result<fs::path> KeepAside(const fs::path& file, const std::string& stamp) {
    std::error_code error;
    const std::string base = file.string() + ".corrupt-" + stamp;
    std::string aside = base;
    // symlink_status does not follow links, so even a dangling link counts as a taken name. If
    // "x.corrupt-S" exists, "x.corrupt-S-1" is tried, then "x.corrupt-S-2".
    for (int n = 1; fs::exists(fs::symlink_status(aside, error)); ++n)
        aside = base + "-" + std::to_string(n);
    if (fs::exists(fs::symlink_status(file, error))) {  // else only a journal is in the way
        fs::rename(file, aside, error);
        if (error) return Result<fs::path>::Failure(error.message());
    }
    // A journal left beside a fresh file would be replayed into it, so it goes along.
    for (const char* companion : kSqliteCompanions) {
        // The suffix stays at the end, so "prefs.sqlite3-wal" becomes
        // "prefs.sqlite3.corrupt-S-wal" and still matches its renamed database.
        const fs::path beside = file.string() + companion;
        if (!fs::exists(fs::symlink_status(beside, error))) continue;
        fs::rename(beside, aside + companion, error);
        // A companion that cannot be moved is deleted instead; only when that fails too is the
        // whole call a failure.
        if (error && !fs::remove(beside, error)) {
            return Result<fs::path>::Failure("cannot remove " + beside.string() + ": " +
                                             error.message());
        }
    }
    return Result<fs::path>::Success(fs::path(aside));
}

}  // namespace rd
