// DataFolder: where saves, settings and the log live ($XDG_DATA_HOME/rescue-drive by default).
#pragma once

#include <filesystem>
#include <optional>

namespace rd {

// $XDG_DATA_HOME/rescue-drive, else ~/.local/share/rescue-drive; empty if neither is known.
std::filesystem::path DefaultDataFolder();
// $XDG_CONFIG_HOME/rescue-drive, else ~/.config/rescue-drive; empty if neither is known.
std::filesystem::path DefaultConfigFolder();
// Creates the folder (and its parents) readable by the user alone; false with a logged error.
bool EnsurePrivateFolder(const std::filesystem::path& folder);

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
