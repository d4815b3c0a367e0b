// WindowMemory: the placement as one line of text, checked as it is read back.
#include "app/WindowMemory.hpp"

#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

constexpr int kMinWidth = 160, kMinHeight = 120, kMaxSide = 16384;

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& folder) {
    std::ifstream file(folder / kWindowFileName);
    if (!file) return std::nullopt;
    std::string line;
    std::getline(file, line);
    WindowPlacement placement;
    char x = 0;
    std::string mode;
    std::istringstream fields(line);
    fields >> placement.width >> x >> placement.height >> mode;
    const bool sized = fields && x == 'x' && placement.width >= kMinWidth &&
                       placement.height >= kMinHeight && placement.width <= kMaxSide &&
                       placement.height <= kMaxSide;
    if (!sized || (mode != "windowed" && mode != "fullscreen")) {
        Debug::LogWarning("Window: the remembered size '", line,
                          "' is not one; the default is used");
        return std::nullopt;
    }
    placement.fullscreen = mode == "fullscreen";
    return placement;
}

void WriteWindowPlacement(const std::filesystem::path& folder, const WindowPlacement& placement) {
    std::ofstream file(folder / kWindowFileName, std::ios::trunc);
    file << placement.width << 'x' << placement.height << ' '
         << (placement.fullscreen ? "fullscreen" : "windowed") << '\n';
    file.flush();
    if (!file) Debug::LogWarning("Window: its size could not be kept in ", folder.string());
}

}  // namespace rd
