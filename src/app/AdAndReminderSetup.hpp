// AdAndReminderSetup: the ad network and the local notifications the program installs.
#pragma once

#include <filesystem>

namespace rd {

class Engine;

// Reads the ad unit ids from services.json in `settingsFolder` (one warning when the file is
// unusable; the ads then run without ids) and installs the embedded house ad network.
void InstallAdNetwork(Engine& engine, const std::filesystem::path& settingsFolder);

// Installs the desktop's notifications: timers of the user's service manager running
// notify-send, the data folder when none answers, shown ones over D-Bus.
void InstallNotifications(Engine& engine, const std::filesystem::path& dataFolder);

}  // namespace rd
