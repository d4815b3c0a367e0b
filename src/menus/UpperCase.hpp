// UpperCase: names as the menu's labels show them, in capitals ("New York" reads "NEW YORK").
#pragma once

#include <cctype>
#include <string>

namespace rd::menu {

inline std::string Upper(std::string text) {
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace rd::menu
