// PrefsFile: SQLite in WAL mode, one table of (key, type, value), every statement prepared once.
#include "platform/store/backends/PrefsFile.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstdint>
#include <limits>
#include <optional>
#include <system_error>

#include "platform/clock/TickStamp.hpp"
#include "platform/core/BitCast.hpp"
#include "platform/core/Debug.hpp"

namespace rd {

namespace fs = std::filesystem;

namespace {

// The type column holds the PrefValue alternative's index. Floats are kept as their 32-bit
// pattern in an integer, because a REAL column would turn NaN into NULL.
constexpr int kTypeInt = 0;
constexpr int kTypeFloat = 1;
constexpr int kTypeText = 2;

constexpr const char* kCreateTable =
    "CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value NOT NULL) "
    "WITHOUT ROWID";

// Any character outside the plain set is percent-encoded, so a folder with '?' or '#' in its
// name cannot change the meaning of a read-only URI.
std::string FileUri(const fs::path& path, const char* query) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file:";
    for (const unsigned char c : path.string()) {
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                           (c >= '0' && c <= '9') || c == '/' || c == '.' || c == '_' || c == '-' ||
                           c == '~';
        if (plain) {
            uri += static_cast<char>(c);
        } else {
            uri += '%';
            uri += kHex[c >> 4];
            uri += kHex[c & 15];
        }
    }
    return uri + query;
}

// One stored row back into a value; false for a row this build cannot read.
bool DecodeRow(sqlite3_stmt* row, std::string& key, PrefValue& value) {
    if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return false;
    key.assign(reinterpret_cast<const char*>(sqlite3_column_text(row, 0)),
               static_cast<std::size_t>(sqlite3_column_bytes(row, 0)));
    const int storage = sqlite3_column_type(row, 2);
    switch (sqlite3_column_int(row, 1)) {
        case kTypeInt: {
            if (storage != SQLITE_INTEGER) return false;
            const sqlite3_int64 number = sqlite3_column_int64(row, 2);
            if (number < std::numeric_limits<std::int32_t>::min() ||
                number > std::numeric_limits<std::int32_t>::max())
                return false;
            value = static_cast<std::int32_t>(number);
            return true;
        }
        case kTypeFloat: {
            if (storage != SQLITE_INTEGER) return false;
            const sqlite3_int64 bits = sqlite3_column_int64(row, 2);
            if (bits < 0 || bits > std::numeric_limits<std::uint32_t>::max()) return false;
            value = BitCast<float>(static_cast<std::uint32_t>(bits));
            return true;
        }
        case kTypeText:
            if (storage != SQLITE_TEXT) return false;
            value = std::string(reinterpret_cast<const char*>(sqlite3_column_text(row, 2)),
                                static_cast<std::size_t>(sqlite3_column_bytes(row, 2)));
            return true;
        default:
            return false;
    }
}

}  // namespace

void PrefsFile::StatementDeleter::operator()(sqlite3_stmt* statement) const {
    sqlite3_finalize(statement);
}

PrefsFile::~PrefsFile() {
    Close();
}

PrefsFile::Status PrefsFile::Open(const fs::path& folder, int busyWaitMs, PrefMap& values) {
    Close();
    path_ = folder / kFileName;
    lastError_.clear();
    diskFull_ = false;
    values.clear();

    // A link would put the store wherever it points, and a pipe would hang the start: anything
    // but a regular file, here or as a journal beside it, is not a store.
    std::string refused = NotARegularFile(path_);
    for (const char* companion : kSqliteCompanions) {
        if (refused.empty()) refused = NotARegularFile(path_.string() + companion);
    }
    ours_ = false;
    Outcome outcome = Outcome::Corrupt;
    if (refused.empty()) {
        outcome = OpenForWriting(busyWaitMs, values);
    } else {
        lastError_ = refused;
    }
    if (outcome == Outcome::Corrupt) {
        // A store of ours that is damaged gives up every row it can still read; a file that is
        // not ours (or whose table cannot be found) gives nothing.
        PrefMap salvaged;
        if (ours_) Salvage(salvaged);
        if (db_ != nullptr) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
        CloseConnection();  // without folding its log into the file that goes aside
        values.clear();
        std::string why = lastError_;
        std::replace(why.begin(), why.end(), '\n', ' ');  // quick_check's verdict spans lines
        const bool damaged = ours_;
        const std::optional<fs::path> aside = MoveAside();
        if (!aside) return Status::Unwritable;
        outcome = OpenForWriting(busyWaitMs, values);
        const bool copied = outcome == Outcome::Ok && !salvaged.empty() && CopyIn(salvaged);
        if (copied) values = std::move(salvaged);
        if (damaged && copied) {
            Debug::LogError("PlayerPrefs: ", path_.string(), " was damaged (", why,
                            "); copied the ", values.size(),
                            " entries that could still be read into a fresh ", path_.string(),
                            " and moved the damaged file aside as ", aside->filename().string());
        } else {
            Debug::LogError("PlayerPrefs: ", path_.string(), " was not a usable preference store (",
                            why, "); moved it aside as ", aside->filename().string(),
                            " and started a fresh one");
        }
    }
    if (outcome == Outcome::Ok) return Status::Ok;
    CloseConnection();
    values.clear();
    if (outcome == Outcome::Busy) return Status::Busy;

    // Cannot write here (a read-only or missing folder): still show the player their progress.
    const std::string writeError = lastError_;
    const bool read = OpenForReading(values) == Outcome::Ok;
    CloseConnection();
    if (!read) values.clear();
    lastError_ = writeError;
    return read ? Status::ReadOnly : Status::Unwritable;
}

PrefsFile::Outcome PrefsFile::OpenForWriting(int busyWaitMs, PrefMap& values) {
    const int opened = sqlite3_open_v2(
        path_.c_str(), &db_,
        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
        nullptr);
    if (opened != SQLITE_OK) return Fail("opening", opened);
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyWaitMs);

    // Exclusive locking: the lock is taken by the first transaction and kept until Close, and
    // the WAL index lives in memory instead of a -shm file.
    int code = sqlite3_exec(db_, "PRAGMA locking_mode = EXCLUSIVE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail("setting the locking mode", code);
    // Checked before anything is written, so a file that is not ours is moved aside untouched.
    bool fresh = false;
    ours_ = false;
    if (const Outcome schema = CheckSchema(fresh); schema != Outcome::Ok) return schema;
    ours_ = !fresh;
    if (!fresh) {
        // A file the system lets us write that SQLite will not: its header says no writer of
        // this format may (byte 18). Every row still reads, so it is salvaged as damage.
        if (sqlite3_db_readonly(db_, "main") == 1 && ::access(path_.c_str(), W_OK) == 0) {
            lastError_ = "its header forbids any write";
            return Outcome::Corrupt;
        }
        if (const Outcome check = QuickCheck(); check != Outcome::Ok) return check;
    }

    sqlite3_stmt* raw = nullptr;
    code = sqlite3_prepare_v2(db_, "PRAGMA journal_mode = WAL", -1, &raw, nullptr);
    if (code != SQLITE_OK) return Fail("choosing the journal", code);
    Statement journal(raw);
    code = sqlite3_step(journal.get());
    if (code != SQLITE_ROW) return Fail("choosing the journal", code);
    const auto* mode = reinterpret_cast<const char*>(sqlite3_column_text(journal.get(), 0));
    if (mode == nullptr || std::string_view(mode) != "wal") {
        lastError_ = "choosing the journal: the write-ahead log cannot be used here";
        return Outcome::Unwritable;
    }
    journal.reset();
    // NORMAL is safe with WAL against a killed process (committed pages are in the OS already);
    // only a power cut can lose the newest flushes, never corrupt the file.
    code = sqlite3_exec(db_, "PRAGMA synchronous = NORMAL", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail("setting synchronous", code);

    if (const Outcome lock = LockAndCreate(fresh); lock != Outcome::Ok) return lock;
    if (const Outcome read = ReadAll(values); read != Outcome::Ok) return read;
    const bool prepared = Prepare(begin_, "BEGIN") && Prepare(commit_, "COMMIT") &&
                          Prepare(rollback_, "ROLLBACK") &&
                          Prepare(upsert_,
                                  "INSERT INTO prefs (key, type, value) VALUES (?1, ?2, ?3) "
                                  "ON CONFLICT (key) DO UPDATE SET type = ?2, value = ?3") &&
                          Prepare(erase_, "DELETE FROM prefs WHERE key = ?1") &&
                          Prepare(eraseAll_, "DELETE FROM prefs");
    return prepared ? Outcome::Ok : Outcome::Corrupt;
}

// Is this file one of ours (schema version 1), or empty and ready to become one?
PrefsFile::Outcome PrefsFile::CheckSchema(bool& fresh) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(
        db_,
        "SELECT (SELECT user_version FROM pragma_user_version), count(*), "
        "count(*) FILTER (WHERE type = 'table' AND name = 'prefs') FROM sqlite_schema",
        -1, &raw, nullptr);
    // A plain error here is about the file, not the folder: a header this build cannot read
    // ("unsupported file format") is damage, and would otherwise keep the store unwritable.
    const auto failed = [&](int failure) {
        const Outcome outcome = Fail("reading the schema", failure);
        return (failure & 0xff) == SQLITE_ERROR ? Outcome::Corrupt : outcome;
    };
    if (code != SQLITE_OK) return failed(code);
    Statement query(raw);
    code = sqlite3_step(query.get());
    if (code != SQLITE_ROW) return failed(code);
    const int version = sqlite3_column_int(query.get(), 0);
    const int objects = sqlite3_column_int(query.get(), 1);
    const bool hasTable = sqlite3_column_int(query.get(), 2) == 1;
    fresh = version == 0 && objects == 0;
    if ((version == kSchemaVersion && hasTable) || fresh) return Outcome::Ok;
    lastError_ = "schema version " + std::to_string(version) + " with " + std::to_string(objects) +
                 " tables is not a store this game knows";
    return Outcome::Corrupt;
}

// Takes the write lock now, so a second running copy is found at start-up, and creates the
// table in a fresh file.
PrefsFile::Outcome PrefsFile::LockAndCreate(bool fresh) {
    int code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return Fail("locking the file", code);
    if (fresh) {
        code = sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr);
        static_assert(kSchemaVersion == 1, "the pragma below writes the schema version");
        if (code == SQLITE_OK)
            code = sqlite3_exec(db_, "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    }
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
    if (code == SQLITE_OK) return Outcome::Ok;
    const Outcome outcome = Fail("creating the table", code);
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    return outcome;
}

PrefsFile::Outcome PrefsFile::OpenForReading(PrefMap& values) {
    // mode=ro reads a log left by a crash when its files can be opened; immutable reads the
    // main file alone, for a folder where not even that is possible.
    for (const char* query : {"?mode=ro", "?mode=ro&immutable=1"}) {
        CloseConnection();
        values.clear();
        const std::string uri = FileUri(path_, query);
        if (sqlite3_open_v2(
                uri.c_str(), &db_,
                SQLITE_OPEN_READONLY | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX | SQLITE_OPEN_NOFOLLOW,
                nullptr) != SQLITE_OK)
            continue;
        sqlite3_extended_result_codes(db_, 1);
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, "PRAGMA user_version", -1, &raw, nullptr) != SQLITE_OK)
            continue;
        Statement version(raw);
        if (sqlite3_step(version.get()) != SQLITE_ROW ||
            sqlite3_column_int(version.get(), 0) != kSchemaVersion)
            continue;
        version.reset();
        if (ReadAll(values) == Outcome::Ok) return Outcome::Ok;
    }
    return Outcome::Unwritable;
}

PrefsFile::Outcome PrefsFile::ReadAll(PrefMap& values) {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs ORDER BY key", -1, &raw,
                                  nullptr);
    if (code != SQLITE_OK) {
        Fail("reading the values", code);
        return Outcome::Corrupt;  // a file of our version without our table is not ours
    }
    Statement select(raw);
    int skipped = 0;
    std::string key;
    std::string previous;
    bool ordered = false;  // `previous` holds a key
    PrefValue value;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        // The table is kept in key order and its columns are NOT NULL: a row out of order or
        // a NULL can only be damage.
        if (sqlite3_column_type(select.get(), 0) == SQLITE_NULL ||
            sqlite3_column_type(select.get(), 1) == SQLITE_NULL ||
            sqlite3_column_type(select.get(), 2) == SQLITE_NULL) {
            lastError_ = "reading the values: a NULL in a row";
            return Outcome::Corrupt;
        }
        const bool text = sqlite3_column_type(select.get(), 0) == SQLITE_TEXT;
        const bool decoded = DecodeRow(select.get(), key, value);
        if (text) {
            if (ordered && key <= previous) {
                lastError_ = "reading the values: rows out of key order";
                return Outcome::Corrupt;
            }
            previous = key;
            ordered = true;
        }
        if (decoded) {
            values.insert_or_assign(key, std::move(value));
        } else {
            ++skipped;
        }
    }
    if (code != SQLITE_DONE) return Fail("reading the values", code);
    if (skipped > 0) {
        Debug::LogWarning("PlayerPrefs: skipped ", skipped, " unreadable entries in ",
                          path_.string());
    }
    return Outcome::Ok;
}

std::optional<fs::path> PrefsFile::MoveAside() {
    Result<fs::path> aside = KeepAside(path_, TickStampText(NowTicks()));
    if (!aside) {
        Debug::LogError("PlayerPrefs: ", path_.string(), " is unusable (", lastError_,
                        ") and cannot be moved aside: ", aside.error());
        return std::nullopt;
    }
    return std::move(aside).value();
}

// PRAGMA quick_check walks every page. It does not compare the keys of a table without rowids,
// so ReadAll checks their order itself.
PrefsFile::Outcome PrefsFile::QuickCheck() {
    sqlite3_stmt* raw = nullptr;
    int code = sqlite3_prepare_v2(db_, "PRAGMA quick_check(1)", -1, &raw, nullptr);
    if (code != SQLITE_OK) return Fail("checking the file", code);
    Statement check(raw);
    code = sqlite3_step(check.get());
    if (code != SQLITE_ROW) return Fail("checking the file", code);
    const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
    if (verdict != nullptr && std::string_view(verdict) == "ok") return Outcome::Ok;
    lastError_ = std::string("quick_check: ") + (verdict != nullptr ? verdict : "no verdict");
    return Outcome::Corrupt;
}

// Every row that still decodes: from the first key up to any damage, then from the last key
// back down to it, so that a damaged page in the middle costs only its own rows.
void PrefsFile::Salvage(PrefMap& values) {
    for (const char* sql : {"SELECT key, type, value FROM prefs ORDER BY key",
                            "SELECT key, type, value FROM prefs ORDER BY key DESC"}) {
        sqlite3_stmt* raw = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &raw, nullptr) != SQLITE_OK) continue;
        Statement select(raw);
        std::string key;
        PrefValue value;
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            if (DecodeRow(select.get(), key, value)) values.try_emplace(key, value);
        }
    }
}

// The salvaged rows into the fresh file, in one transaction.
bool PrefsFile::CopyIn(const PrefMap& values) {
    PrefChanges changes;
    for (const auto& entry : values)
        changes.keys.insert(entry.first);
    return Write(changes, values);
}

bool PrefsFile::Write(const PrefChanges& changes, const PrefMap& values) {
    if (db_ == nullptr) {
        lastError_ = "the file is not open";
        return false;
    }
    diskFull_ = false;
    errno = 0;
    if (!Step(begin_.get(), "starting a write")) return false;
    bool ok = !changes.all || Step(eraseAll_.get(), "clearing the store");
    for (auto key = changes.keys.begin(); ok && key != changes.keys.end(); ++key) {
        const auto found = values.find(*key);
        sqlite3_stmt* statement = found == values.end() ? erase_.get() : upsert_.get();
        sqlite3_bind_text(statement, 1, key->data(), static_cast<int>(key->size()), SQLITE_STATIC);
        if (found != values.end()) {
            const PrefValue& value = found->second;
            sqlite3_bind_int(statement, 2, static_cast<int>(value.index()));
            if (const auto* number = std::get_if<std::int32_t>(&value)) {
                sqlite3_bind_int(statement, 3, *number);
            } else if (const auto* real = std::get_if<float>(&value)) {
                sqlite3_bind_int64(statement, 3, BitCast<std::uint32_t>(*real));
            } else {
                const auto& text = std::get<std::string>(value);
                sqlite3_bind_text(statement, 3, text.data(), static_cast<int>(text.size()),
                                  SQLITE_STATIC);
            }
        }
        ok = Step(statement, "writing a key");
    }
    ok = ok && Step(commit_.get(), "committing");
    if (!ok && !sqlite3_get_autocommit(db_)) {
        const std::string error = lastError_;
        Step(rollback_.get(), "rolling back");
        lastError_ = error;
    }
    return ok;
}

void PrefsFile::Close() {
    CloseConnection();
}

void PrefsFile::CloseConnection() {
    begin_.reset();
    commit_.reset();
    rollback_.reset();
    upsert_.reset();
    erase_.reset();
    eraseAll_.reset();
    if (db_ != nullptr) sqlite3_close(db_);  // checkpoints the log into the file
    db_ = nullptr;
}

bool PrefsFile::Prepare(Statement& statement, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    const int code = sqlite3_prepare_v3(db_, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
    statement.reset(raw);
    if (code == SQLITE_OK) return true;
    Fail("preparing a statement", code);
    return false;
}

bool PrefsFile::Step(sqlite3_stmt* statement, const char* doing) {
    const int code = sqlite3_step(statement);
    const bool ok = code == SQLITE_DONE || code == SQLITE_ROW;
    if (!ok) Fail(doing, code);
    sqlite3_reset(statement);
    return ok;
}

PrefsFile::Outcome PrefsFile::Fail(const char* doing, int code) {
    // SQLite keeps the system's error only for some failures; a failed write leaves errno,
    // cleared before each write, as the system set it.
    const int kept = db_ != nullptr ? sqlite3_system_errno(db_) : 0;
    const int systemError = kept != 0 ? kept : errno;
    const bool noRoom = systemError == ENOSPC || systemError == EDQUOT ||
                        systemError == EFBIG;  // a size limit on files is a full disk to the game
    diskFull_ = (code & 0xff) == SQLITE_FULL || ((code & 0xff) == SQLITE_IOERR && noRoom);
    lastError_ =
        std::string(doing) + ": " + (db_ != nullptr ? sqlite3_errmsg(db_) : sqlite3_errstr(code));
    switch (code & 0xff) {
        case SQLITE_NOTADB:
        case SQLITE_CORRUPT:
            return Outcome::Corrupt;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return Outcome::Busy;
        default:
            return Outcome::Unwritable;
    }
}

}  // namespace rd
