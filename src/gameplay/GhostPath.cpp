// GhostPath: the text format of the best run's path, checked line by line as it is read.
#include "gameplay/GhostPath.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "platform/core/Debug.hpp"

namespace rd {

namespace {

// Turns a run's path into text and back, and keeps that text in a file. Writing puts the format
// name, distance and point count on the first line and one point on each line after it. Reading
// moves a single position through the text and gives up at the first thing that does not fit, so
// callers get a whole path or none.
constexpr std::string_view kMagic = "rescue-drive-ghost 1";
constexpr std::size_t kMostFileBytes = 64u << 20;

// The next space- or newline-separated number of the text, moving `at` past it.
template <class Number>
bool ReadNumber(std::string_view text, std::size_t& at, Number& value) {
    // Only spaces are skipped. A newline makes from_chars fail, so a line that is too short cannot
    // take its missing number from the next one.
    while (at < text.size() && text[at] == ' ')
        ++at;
    const char* first = text.data() + at;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{}) return false;
    at += static_cast<std::size_t>(end - first);
    return true;
}

bool ReadLineEnd(std::string_view text, std::size_t& at) {
    if (at >= text.size() || text[at] != '\n') return false;
    ++at;
    return true;
}

}  // namespace

std::string GhostText(const GhostPath& path) {
    std::string text{kMagic};
    char line[64];
    std::snprintf(line, sizeof line, " %.3f %zu\n", static_cast<double>(path.distance),
                  path.points.size());
    text += line;
    for (const Vector2& point : path.points) {
        // Three decimals are kept, so a point (1.5, 20) is written as "1.500 20.000" and finer
        // detail is lost.
        std::snprintf(line, sizeof line, "%.3f %.3f\n", static_cast<double>(point.x),
                      static_cast<double>(point.y));
        text += line;
    }
    return text;
}

std::optional<GhostPath> ParseGhost(std::string_view text) {
    if (!text.starts_with(kMagic)) return std::nullopt;
    std::size_t at = kMagic.size();
    GhostPath path;
    std::size_t count = 0;
    // The count is checked before the reserve below, so a damaged header cannot ask for a huge
    // allocation. The finite checks are needed because from_chars also accepts "inf" and "nan".
    if (!ReadNumber(text, at, path.distance) || !ReadNumber(text, at, count) ||
        !ReadLineEnd(text, at) || !std::isfinite(path.distance) || path.distance < 0 ||
        count > kMostGhostPoints) {
        return std::nullopt;
    }
    path.points.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        Vector2 point;
        if (!ReadNumber(text, at, point.x) || !ReadNumber(text, at, point.y) ||
            !ReadLineEnd(text, at) || !std::isfinite(point.x) || !std::isfinite(point.y)) {
            return std::nullopt;
        }
        path.points.push_back(point);
    }
    if (at != text.size()) return std::nullopt;  // more than the header counted
    return path;
}

std::optional<GhostPath> ReadGhostFile(const std::filesystem::path& file) {
    const Result<std::optional<std::string>> read = ReadGameFile(file, kMostFileBytes);
    if (read && !read.value()) return std::nullopt;  // none kept yet
    // The value can be dereferenced here because a successful read without a file has already
    // returned. A failed read and a failed parse both end in the warning, but only the first has a
    // reason to add.
    std::optional<GhostPath> path = read ? ParseGhost(*read.value()) : std::nullopt;
    if (!path) {
        const std::string why = read ? std::string{} : " (" + read.error() + ")";
        Debug::LogWarning("Endless: the best run's recording ", file.string(),
                          " is damaged; it is ignored", why);
    }
    return path;
}

bool WriteGhostFile(const std::filesystem::path& file, const GhostPath& path) {
    const Result<bool> written = ReplaceGameFile(file, GhostText(path));
    if (!written) Debug::LogWarning("Endless: the best run cannot be kept: ", written.error());
    return written.ok();
}

}  // namespace rd
