// DataFolder: XDG folder lookup (data, settings, cache, state), creation with user-only
// permissions, and temporary folders.
#include "platform/core/DataFolder.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/core/DataFolderLock.hpp"
#include "platform/core/Debug.hpp"

namespace rd {

namespace {

constexpr std::string_view kTemporaryPrefix = "rescue-drive-";

std::filesystem::path XdgFolder(const char* variable, const char* homeFallback) {
    // A relative value is ignored, as the base-directory rules say: it would put the saves
    // wherever the game happened to be started from.
    const char* base = std::getenv(variable);
    if (base && std::filesystem::path(base).is_absolute()) {
        return std::filesystem::path(base) / "rescue-drive";
    }
    const char* home = std::getenv("HOME");
    if (home && *home) return std::filesystem::path(home) / homeFallback / "rescue-drive";
    return {};
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    return XdgFolder("XDG_DATA_HOME", ".local/share");
}

std::filesystem::path DefaultConfigFolder() {
    return XdgFolder("XDG_CONFIG_HOME", ".config");
}

std::filesystem::path DefaultCacheFolder() {
    return XdgFolder("XDG_CACHE_HOME", ".cache");
}

std::filesystem::path DefaultStateFolder() {
    return XdgFolder("XDG_STATE_HOME", ".local/state");
}

bool EnsurePrivateFolder(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (folder.empty()) {
        Debug::LogError("No data folder: neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    const bool created = fs::create_directories(folder, error);
    if (error || !fs::is_directory(folder, error)) {
        Debug::LogError("Cannot create the folder ", folder.string(), ": ",
                        error ? error.message() : "not a folder");
        return false;
    }
    // create_directories returns false without an error for a folder that already exists, so only
    // a newly made one has its mode replaced.
    if (created) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

void RemoveStaleTemporaryFolders(std::chrono::seconds minimumAge) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::path temporary = fs::temp_directory_path(error);
    if (error) return;
    const std::time_t before = std::time(nullptr) - minimumAge.count();
    std::vector<fs::path> stale;
    for (auto it = fs::directory_iterator(temporary, error);
         !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string name = it->path().filename().string();
        if (!name.starts_with(kTemporaryPrefix) || name.size() != kTemporaryPrefix.size() + 6) {
            continue;
        }
        struct stat info {};
        if (::lstat(it->path().c_str(), &info) != 0 || !S_ISDIR(info.st_mode) ||
            info.st_uid != ::getuid() || info.st_mtime > before) {
            continue;  // a link, another user's, or just made
        }
        // A replay locks its folder as it starts: a folder without a lock file is not one.
        const bool replayed =
            fs::is_regular_file(fs::symlink_status(it->path() / DataFolderLock::kFileName, error));
        if (replayed && !DataFolderLock::HeldByAnother(it->path())) stale.push_back(it->path());
    }
    for (const fs::path& folder : stale) {
        fs::remove_all(folder, error);  // removes links inside, never what they point at
        if (!error)
            Debug::Log("Removed the folder ", folder.string(), " of a replay that was killed");
    }
}

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / (std::string{kTemporaryPrefix} + "XXXXXX"))
            .string();
    if (!error && ::mkdtemp(pattern.data())) {  // made readable by the user alone
        path_ = pattern;
    } else {
        Debug::LogError("Cannot create a temporary folder: ",
                        error ? error.message() : std::strerror(errno));
    }
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    // The error_code overload reports a failed removal without throwing from the destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace rd
