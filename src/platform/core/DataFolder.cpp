// DataFolder: XDG folder lookup (data, settings, cache, state), creation with user-only
// permissions, and temporary folders.
#include "platform/core/DataFolder.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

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
    if (created) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, error);
    return true;
}

TemporaryFolder::TemporaryFolder() {
    std::error_code error;
    std::string pattern =
        (std::filesystem::temp_directory_path(error) / "rescue-drive-XXXXXX").string();
    if (!error && ::mkdtemp(pattern.data())) {  // made readable by the user alone
        path_ = pattern;
    } else {
        Debug::LogError("Cannot create a temporary folder: ",
                        error ? error.message() : std::strerror(errno));
    }
}

TemporaryFolder::~TemporaryFolder() {
    std::error_code error;
    if (!path_.empty()) std::filesystem::remove_all(path_, error);
}

}  // namespace rd
