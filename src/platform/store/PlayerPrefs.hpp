// PlayerPrefs: the game's typed key-value preference store, kept in memory, saved to SQLite.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/store/PrefValue.hpp"

namespace rd {

// One process-wide store. Values live in memory; the keys changed since the last write go to
// prefs.sqlite3 in the data folder in one transaction at the end of every frame in which
// something changed, on Save and when the application quits. Until Open is called (and after
// Close) the store works in memory only, which is what component tests use.
//
// A key holds one value of one type; setting it with another type replaces it, and reading it
// as another type gives the fallback. Missing values never fail: every read names a fallback.
class PlayerPrefs {
  public:
    static void SetInt(std::string_view key, std::int32_t value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);
    static std::int32_t GetInt(std::string_view key, std::int32_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    // Writes the changed keys now. True when nothing is left unwritten; false (the changes stay
    // in memory for the next try) when there is no file or the write failed.
    static bool Save();

    // Start-up: reads dataFolder/prefs.sqlite3 into memory and writes to it from then on. Keys
    // changed in memory before Open win over the file's. False when the file cannot be written
    // (logged once); the store then keeps everything in memory and retries at each Save. When
    // another running copy holds the file, its values cannot be read, and this store never
    // writes it until the next Open: a store is only ever written by a copy that has read it.
    static bool Open(const std::filesystem::path& dataFolder);
    // Shutdown: saves, closes the file and empties the store back to memory-only.
    static void Close();

    // Every key and its value, sorted by key: what a recording of a run starts from.
    static std::vector<std::pair<std::string, PrefValue>> Entries();

    static bool HasUnsavedChanges();
    // Why changes are waiting in memory: None while nothing waits, or nothing has failed yet.
    enum class SaveProblem { None, DiskFull, Unwritable, HeldByAnother };
    static SaveProblem CurrentSaveProblem();
    static bool IsWritingToFile();            // a file is open for writing
    static std::filesystem::path FilePath();  // empty when no data folder was given

    static constexpr int kStartupBusyWaitMs = 250;  // how long Open waits for another copy
    // Called after each write that reached the file: the browser build copies the file to the
    // browser's lasting storage then. Null: nothing is called.
    static void OnWritten(void (*written)());
};

}  // namespace rd
