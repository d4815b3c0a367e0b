// WindowMemory: the window's size and fullscreen switch, kept in the data folder across starts.
#pragma once

#include <filesystem>
#include <optional>

namespace rd {

struct WindowPlacement {
    int width = 1280;
    int height = 720;
    bool fullscreen = false;
};

// game_file::kWindow in the data folder holds one line: "1280x720 windowed" or
// "1280x720 fullscreen".
// Null when the file is missing or does not read as a sensible placement (logged then).
std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& folder);
// Written when the window closes; a failure is logged and costs only the placement.
void WriteWindowPlacement(const std::filesystem::path& folder, const WindowPlacement& placement);

}  // namespace rd
