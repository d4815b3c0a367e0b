// PrefValue: one stored preference (32-bit int, 32-bit float or UTF-8 text) and the key maps.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <variant>

namespace rd {

// The alternatives' order is the type code kept in the file; append, never reorder.
using PrefValue = std::variant<std::int32_t, float, std::string>;

// Lets the maps be searched with a string_view, so reading a key allocates nothing.
struct PrefKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
        return std::hash<std::string_view>{}(key);
    }
};

using PrefMap = std::unordered_map<std::string, PrefValue, PrefKeyHash, std::equal_to<>>;
using PrefKeySet = std::unordered_set<std::string, PrefKeyHash, std::equal_to<>>;

// Keys set or deleted since the last write; `all` means every stored row goes first.
struct PrefChanges {
    PrefKeySet keys;
    bool all = false;

    bool empty() const { return keys.empty() && !all; }
    void clear() {
        keys.clear();
        all = false;
    }
};

}  // namespace rd
