// FontFinder in the browser: the page carries DejaVu Sans in its data, at a fixed path.
#include <filesystem>

#include "platform/ui/backends/FontFinder.hpp"

namespace rd {

std::string FontFinder::FindDejaVuSans() {
    constexpr const char* kPackaged = "/fonts/DejaVuSans.ttf";
    std::error_code error;
    return std::filesystem::is_regular_file(kPackaged, error) ? kPackaged : std::string{};
}

}  // namespace rd
