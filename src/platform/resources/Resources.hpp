// Resources: files under the assets folder, found by resource path ("CarSpecs/CarSpecsJson").
#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A namespace rather than a class so that other folders can add loaders of their own kind
// beside these: the audio folder declares Resources::LoadAudioClip, which finds a sound file
// with FindAsset(path, {".wav", ".ogg"}) and otherwise synthesises the clip.
namespace rd::Resources {

// --assets-dir. An empty path goes back to looking for the folder.
void SetAssetsFolder(const std::filesystem::path& folder);

// Where the folder is looked for, in order: assets/ next to the executable (a build tree or an
// unpacked folder), then share/rescue-drive of the prefix the executable is installed in.
std::vector<std::filesystem::path> AssetsFolderCandidates();

// The folder in use: the one set, else the first of AssetsFolderCandidates() that exists.
// Empty when there is none.
std::filesystem::path AssetsFolder();

// assets/<path><extension> for the first extension whose file exists, without logging when
// none does. A path that is empty, absolute or contains ".." is refused with a logged error.
std::optional<std::filesystem::path> FindAsset(std::string_view path,
                                               std::initializer_list<std::string_view> extensions);

// The text of assets/<path>.json or assets/<path>.txt; nothing, and a logged error, when the
// path is refused, no such file can be read or it is larger than maxBytes (checked before it
// is read).
std::optional<std::string> LoadText(
    std::string_view path, std::uintmax_t maxBytes = std::numeric_limits<std::uintmax_t>::max());

}  // namespace rd::Resources
