// FontFinder: tries the paths Debian and others install DejaVu Sans at, then asks fontconfig.
#include "platform/ui/backends/FontFinder.hpp"

#include <fontconfig/fontconfig.h>

#include <array>
#include <filesystem>
#include <string_view>

namespace rd {

namespace {

bool IsDejaVuSansFile(const std::string& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return false;
    // fontconfig answers with its best substitute when the family is missing; only take
    // the real font, so the metrics match what the window draws with.
    return std::filesystem::path(path).filename() == "DejaVuSans.ttf";
}

std::string AskFontconfig() {
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    std::string found;
    FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>("DejaVu Sans:style=Book"));
    if (pattern) {
        FcConfigSubstitute(config, pattern, FcMatchPattern);
        FcDefaultSubstitute(pattern);
        FcResult result = FcResultNoMatch;
        if (FcPattern* match = FcFontMatch(config, pattern, &result)) {
            FcChar8* file = nullptr;
            if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
                found = reinterpret_cast<const char*>(file);
            }
            FcPatternDestroy(match);
        }
        FcPatternDestroy(pattern);
    }
    FcConfigDestroy(config);
    return found;
}

}  // namespace

std::string FontFinder::FindDejaVuSans() {
    constexpr std::array<std::string_view, 3> kUsualPaths{
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/TTF/DejaVuSans.ttf",
    };
    return FindDejaVuSans(kUsualPaths, &AskFontconfig);
}

std::string FontFinder::FindDejaVuSans(std::span<const std::string_view> usualPaths,
                                       const std::function<std::string()>& ask) {
    for (std::string_view candidate : usualPaths) {
        if (IsDejaVuSansFile(std::string(candidate))) return std::string(candidate);
    }
    std::string path = ask();
    return IsDejaVuSansFile(path) ? path : std::string{};
}

}  // namespace rd
