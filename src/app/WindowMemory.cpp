// WindowMemory: the placement as one line of text, checked as it is read back.
#include "app/WindowMemory.hpp"

#include <sstream>
#include <string>

#include "platform/core/Debug.hpp"
#include "platform/core/GameFiles.hpp"

namespace rd {

namespace {

// The bounds are inclusive and checked on reading only: 160x120 is accepted, 159x120 is refused.
constexpr int kMinWidth = 160, kMinHeight = 120, kMaxSide = 16384;
// The longest line that passes, "16384x16384 fullscreen" with its newline, is 23 bytes.
constexpr std::size_t kMostBytes = 64;  // one short line

}  // namespace

std::optional<WindowPlacement> ReadWindowPlacement(const std::filesystem::path& folder) {
    Result<std::optional<std::string>> read = ReadGameFile(folder / game_file::kWindow, kMostBytes);
    if (!read) {
        Debug::LogWarning("Window: ", read.error(), "; the default size is used");
        return std::nullopt;
    }
    // No file, as on a first start, is no error and gives no warning.
    if (!read.value()) return std::nullopt;
    std::string line = *read.value();
    if (const auto end = line.find('\n'); end != std::string::npos) line.erase(end);
    WindowPlacement placement;
    char x = 0;
    std::string mode;
    std::istringstream fields(line);
    // For "1280x720 windowed" the first number stops at the x, the character takes it, the second
    // number stops at the space and the word is the mode. A missing field or a number too big for
    // an int fails the stream, which `sized` tests.
    fields >> placement.width >> x >> placement.height >> mode;
    const bool sized = fields && x == 'x' && placement.width >= kMinWidth &&
                       placement.height >= kMinHeight && placement.width <= kMaxSide &&
                       placement.height <= kMaxSide;
    if (!sized || (mode != "windowed" && mode != "fullscreen")) {
        Debug::LogWarning("Window: the remembered size '", line,
                          "' is not one; the default is used");
        return std::nullopt;
    }
    // The mode is one of the two words by now, so anything but "fullscreen" means windowed.
    placement.fullscreen = mode == "fullscreen";
    return placement;
}

void WriteWindowPlacement(const std::filesystem::path& folder, const WindowPlacement& placement) {
    // Must stay in the form ReadWindowPlacement takes apart, with the same two mode words.
    const std::string line = std::to_string(placement.width) + "x" +
                             std::to_string(placement.height) +
                             (placement.fullscreen ? " fullscreen\n" : " windowed\n");
    Result<bool> written = ReplaceGameFile(folder / game_file::kWindow, line);
    if (!written) Debug::LogWarning("Window: its size could not be kept: ", written.error());
}

}  // namespace rd
