// PrefsFile: the preference store's SQLite file (prefs.sqlite3): open, read all, write changes.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/GameFiles.hpp"
#include "platform/store/PrefValue.hpp"

struct sqlite3;
struct sqlite3_stmt;

namespace rd {

// Owned by PlayerPrefs; nothing else touches the file. While open, the connection holds the
// file's lock for this process alone, so a second running copy of the game is told so at once.
class PrefsFile {
  public:
    static constexpr const char* kFileName = game_file::kStore;
    static constexpr int kSchemaVersion = 1;

    enum class Status {
        Ok,          // open for writing; `values` holds what was stored
        ReadOnly,    // the values were read, but the file cannot be written
        Unwritable,  // the file can be neither written nor read (folder missing or locked down)
        Busy,        // another process holds the file
    };

    PrefsFile() = default;
    ~PrefsFile();
    PrefsFile(const PrefsFile&) = delete;
    PrefsFile& operator=(const PrefsFile&) = delete;

    // Opens folder/prefs.sqlite3 (creating it when absent) and reads every stored value into
    // `values`. A file that is not a database or has a schema version this build does not know
    // is moved aside as prefs.sqlite3.corrupt-<tick stamp>, with one logged error, and a fresh
    // store takes its place. A store of ours with damage (PRAGMA quick_check, rows out of key
    // order, NULLs) is moved aside the same way, and every row that can still be read is copied
    // into the fresh store; the one error line names both files. Waits up to busyWaitMs for
    // another process's lock.
    Status Open(const std::filesystem::path& folder, int busyWaitMs, PrefMap& values);
    bool isOpen() const { return db_ != nullptr; }

    // Writes the changed keys (those absent from `values` are deleted) in one transaction.
    // On failure nothing is written, the file keeps its previous state and lastError() says why.
    bool Write(const PrefChanges& changes, const PrefMap& values);
    void Close();

    const std::string& lastError() const { return lastError_; }
    bool lastErrorWasDiskFull() const { return diskFull_; }  // no room left on the disk
    const std::filesystem::path& path() const { return path_; }

  private:
    struct StatementDeleter {
        void operator()(sqlite3_stmt* statement) const;
    };
    using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;
    enum class Outcome { Ok, Corrupt, Unwritable, Busy };

    Outcome OpenForWriting(int busyWaitMs, PrefMap& values);
    Outcome OpenForReading(PrefMap& values);
    Outcome CheckSchema(bool& fresh);
    Outcome LockAndCreate(bool fresh);
    Outcome ReadAll(PrefMap& values);
    std::optional<std::filesystem::path> MoveAside();  // the aside name; logged when it fails
    Outcome QuickCheck();
    void Salvage(PrefMap& values);
    bool CopyIn(const PrefMap& values);
    Outcome Fail(const char* doing, int code);
    bool Prepare(Statement& statement, const char* sql);
    bool Step(sqlite3_stmt* statement, const char* doing);
    void CloseConnection();

    std::filesystem::path path_;
    sqlite3* db_ = nullptr;
    Statement begin_, commit_, rollback_, upsert_, erase_, eraseAll_;
    std::string lastError_;
    bool diskFull_ = false;
    bool ours_ = false;  // the open file has this game's schema and is not empty
};

}  // namespace rd
