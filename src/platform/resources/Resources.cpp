// Resources: finding the assets folder and reading files under it by resource path.
#include "platform/resources/Resources.hpp"

#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "platform/core/Debug.hpp"

namespace rd::Resources {

namespace fs = std::filesystem;

namespace {

// Three states: no value means not looked for yet, an empty path means looked for and not found,
// and anything else is the folder in use.
std::optional<fs::path>& ChosenFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

fs::path DiscoverFolder() {
    std::error_code error;
    for (const fs::path& candidate : AssetsFolderCandidates()) {
        if (fs::is_directory(candidate, error)) return candidate;
    }
    return {};
}

// Resource paths stay inside the assets folder: relative, and never climbing out.
bool IsSafe(std::string_view path) {
    // The system's file calls end a path at a NUL, so the file opened would differ from the path
    // checked here.
    if (path.empty() || path.find('\0') != std::string_view::npos) return false;
    const fs::path relative(path);
    // Joining a folder with an absolute path drops the folder, so such a path would leave the
    // assets altogether.
    if (relative.has_root_path()) return false;
    // Whole components are compared: "cars/a..b" passes, while "cars/../a" is refused although it
    // would stay inside.
    for (const fs::path& part : relative) {
        if (part == "..") return false;
    }
    return true;
}

void LogRefused(std::string_view path) {
    Debug::LogError("Resources: refused the resource path \"", path,
                    "\" (it must be relative and stay inside the assets folder)");
}

}  // namespace

std::vector<fs::path> AssetsFolderCandidates() {
    std::error_code error;
    // The link names the running program itself, so the result does not depend on the working
    // directory. Without it there are no candidates.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) return {};
    const fs::path bin = executable.parent_path();
    // The relative step from the program's installed folder (games/ or bin/) to the installed
    // data, so a package under any prefix finds its own data; a build tree has assets/ beside
    // its programs.
    return {bin / "assets", (bin / RD_DATA_FROM_BINARY).lexically_normal()};
}

void SetAssetsFolder(const fs::path& folder) {
    if (folder.empty()) {
        ChosenFolder().reset();
    } else {
        ChosenFolder() = folder;
    }
}

fs::path AssetsFolder() {
    // The outcome is kept even when nothing was found; a folder created later is noticed only
    // after SetAssetsFolder is called.
    if (!ChosenFolder()) ChosenFolder() = DiscoverFolder();
    return *ChosenFolder();
}

std::optional<fs::path> FindAsset(std::string_view path,
                                  std::initializer_list<std::string_view> extensions) {
    if (!IsSafe(path)) {
        LogRefused(path);
        return std::nullopt;
    }
    const fs::path folder = AssetsFolder();
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    for (const std::string_view extension : extensions) {
        fs::path file = folder / path;
        // Appends to the name without a separator and keeps dots already in it: "a.b" becomes
        // "a.b.json", where replace_extension would give "a.json".
        file += extension;
        if (fs::is_regular_file(file, error)) return file;
    }
    return std::nullopt;
}

std::optional<std::string> LoadText(std::string_view path, std::uintmax_t maxBytes) {
    // FindAsset checks this too, but its empty result would then also be logged below as a missing
    // file.
    if (!IsSafe(path)) {
        LogRefused(path);
        return std::nullopt;
    }
    const std::optional<fs::path> file = FindAsset(path, {".json", ".txt"});
    if (!file) {
        const fs::path folder = AssetsFolder();
        Debug::LogError("Resources: no text resource \"", path, "\" (no ", path, ".json or ", path,
                        ".txt in ",
                        folder.empty() ? std::string("any assets folder") : folder.string(), ")");
        return std::nullopt;
    }
    std::error_code sizeError;
    const std::uintmax_t size = fs::file_size(*file, sizeError);
    // The limit itself is allowed: with maxBytes 100, a file of 100 bytes loads and one of 101 is
    // refused.
    if (!sizeError && size > maxBytes) {
        Debug::LogError("Resources: ", file->string(), " is ", size, " bytes, more than the ",
                        maxBytes, " the resource \"", path, "\" may have");
        return std::nullopt;
    }
    std::ifstream stream(*file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    // A stream that did not open also yields empty text, so is_open tells that failure from an
    // empty file, which loads as an empty string.
    if (stream.bad() || !stream.is_open()) {
        Debug::LogError("Resources: cannot read ", file->string());
        return std::nullopt;
    }
    return text;
}

}  // namespace rd::Resources
