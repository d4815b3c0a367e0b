// FontFinder: locates the system's DejaVu Sans font file through fontconfig or the usual paths.
#pragma once

#include <string>

namespace rd {

class FontFinder {
  public:
    // The path of a readable DejaVu Sans file, or empty when there is none.
    static std::string FindDejaVuSans();
};

}  // namespace rd
