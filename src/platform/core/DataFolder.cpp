// DataFolder: XDG folder lookup and creation with user-only permissions.
#include "platform/core/DataFolder.hpp"

#include <cstdlib>
#include <system_error>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

std::filesystem::path XdgFolder(const char* variable, const char* homeFallback) {
    const char* base = std::getenv(variable);
    if (base && *base) return std::filesystem::path(base) / "rescue-drive";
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

}  // namespace rd
