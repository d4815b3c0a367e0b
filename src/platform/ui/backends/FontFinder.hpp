// FontFinder: locates the system's DejaVu Sans font file at the usual paths or through fontconfig.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace rd {

class FontFinder {
  public:
    // The path of a readable DejaVu Sans file, or empty when there is none.
    static std::string FindDejaVuSans();
    // The first of these paths that holds it, else what `ask` names when that is DejaVu Sans:
    // loading fontconfig's configuration and font list costs more than the rest of a headless
    // start's first frame, and Debian keeps the font at the first usual path.
    static std::string FindDejaVuSans(std::span<const std::string_view> usualPaths,
                                      const std::function<std::string()>& ask);
};

}  // namespace rd
