// GhostPath: where the vehicle of an endless run was at each frame of driving, kept in the data
// folder for the best run so that the next runs can race it.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/GameFiles.hpp"
#include "platform/math/Vector2.hpp"

namespace rd {

struct GhostPath {
    float distance = 0;           // the run's distance driven, world units
    std::vector<Vector2> points;  // the vehicle's (x, z), one a frame of driving
};

inline constexpr const char* kGhostFileName = game_file::kEndlessBest;
// An hour of driving: more is not a run this game produces.
inline constexpr std::size_t kMostGhostPoints = 60 * 60 * 60;

// The file's text: a header line naming the format, the distance and the count, then one
// "x z" line a frame.
std::string GhostText(const GhostPath& path);
// None when the text is not a whole path of this format with finite values.
std::optional<GhostPath> ParseGhost(std::string_view text);

// The kept best run of the data folder; none when there is none. A file that cannot be read or
// parsed is ignored with one warning naming it.
std::optional<GhostPath> ReadGhostFile(const std::filesystem::path& file);
// Written under a temporary name and renamed into place; false (logged) when it fails.
bool WriteGhostFile(const std::filesystem::path& file, const GhostPath& path);

}  // namespace rd
