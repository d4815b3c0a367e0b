// DataFolder: where saves, settings, the log and the cache live (the XDG folders by default).
#pragma once

#include <chrono>
#include <filesystem>
#include <optional>

namespace rd {

// Each XDG_* variable counts only when it is an absolute path.
// $XDG_DATA_HOME/rescue-drive, else ~/.local/share/rescue-drive; empty if neither is known.
std::filesystem::path DefaultDataFolder();
// $XDG_CONFIG_HOME/rescue-drive, else ~/.config/rescue-drive; empty if neither is known.
std::filesystem::path DefaultConfigFolder();
// $XDG_CACHE_HOME/rescue-drive, else ~/.cache/rescue-drive; empty if neither is known. What is
// kept there can be made again: losing it costs time, never a save.
std::filesystem::path DefaultCacheFolder();
// $XDG_STATE_HOME/rescue-drive, else ~/.local/state/rescue-drive: the log. Empty if neither is
// known.
std::filesystem::path DefaultStateFolder();
// Creates the folder (and its parents) readable by the user alone; false with a logged error.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

// Replays killed before their end leave their folder (rescue-drive-XXXXXX) under the system's
// temporary folder. Removes each of this user's that a copy of the game locked and no running
// copy holds now (its lock is free), older than `minimumAge`, so that one being set up this moment
// is never taken.
void RemoveStaleTemporaryFolders(std::chrono::seconds minimumAge = std::chrono::seconds{60});

// A new private folder under the system's temporary folder, removed with everything in it when
// this goes; its path is empty (logged) when none could be made.
class TemporaryFolder {
  public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace rd
