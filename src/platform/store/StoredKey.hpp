// StoredKey: one preference key declared with its type, the value a read gives without it, and
// who writes it, so every reader and writer goes through the one declaration.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/store/PlayerPrefs.hpp"

namespace rd {

// T is bool (stored as the integer 1 or 0), std::int32_t, float or std::string. A key kept once
// per save slot ("GuestEndlessBestScore") is declared by its name without the slot, and read
// and written with the slot's prefix.
template <typename T>
struct StoredKey {
    static_assert(std::is_same_v<T, bool> || std::is_same_v<T, std::int32_t> ||
                      std::is_same_v<T, float> || std::is_same_v<T, std::string>,
                  "a stored key holds a flag, an integer, a float or a text");
    using Value = std::conditional_t<std::is_same_v<T, std::string>, std::string_view, T>;

    std::string_view name;
    Value fallback;          // what a read gives while the key is absent
    std::string_view owner;  // the component that writes it

    T Read() const { return ReadAt(name, fallback); }
    // The same with another value for an absent key (or one stored as another type).
    T ReadOr(Value otherwise) const { return ReadAt(name, otherwise); }
    void Write(Value value) const { WriteAt(name, value); }
    bool IsStored() const { return PlayerPrefs::HasKey(name); }
    void Forget() const { PlayerPrefs::DeleteKey(name); }

    std::string NameIn(std::string_view prefix) const {
        return std::string{prefix} + std::string{name};
    }
    T Read(std::string_view prefix) const { return ReadAt(NameIn(prefix), fallback); }
    void Write(Value value, std::string_view prefix) const { WriteAt(NameIn(prefix), value); }

  private:
    static T ReadAt(std::string_view key, Value otherwise) {
        if constexpr (std::is_same_v<T, bool>) {
            return PlayerPrefs::GetInt(key, otherwise ? 1 : 0) != 0;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return PlayerPrefs::GetInt(key, otherwise);
        } else if constexpr (std::is_same_v<T, float>) {
            return PlayerPrefs::GetFloat(key, otherwise);
        } else {
            return PlayerPrefs::GetString(key, otherwise);
        }
    }
    static void WriteAt(std::string_view key, Value value) {
        if constexpr (std::is_same_v<T, bool>) {
            PlayerPrefs::SetInt(key, value ? 1 : 0);
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            PlayerPrefs::SetInt(key, value);
        } else if constexpr (std::is_same_v<T, float>) {
            PlayerPrefs::SetFloat(key, value);
        } else {
            PlayerPrefs::SetString(key, value);
        }
    }
};

}  // namespace rd
