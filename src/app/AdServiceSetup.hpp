// AdServiceSetup: the ad network the program installs: house advertising with the configured ids.
#pragma once

#include <filesystem>

namespace rd {

class Engine;

// Reads the ad unit ids from services.json in `settingsFolder` (one warning when the file is
// unusable; the ads then run without ids) and installs the embedded house ad network.
void InstallAdNetwork(Engine& engine, const std::filesystem::path& settingsFolder);

}  // namespace rd
