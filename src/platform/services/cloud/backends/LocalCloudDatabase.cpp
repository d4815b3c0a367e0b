// LocalCloudDatabase: the tree as rows of leaf paths, and the reads that put a subtree together.
#include "platform/services/cloud/backends/LocalCloudDatabase.hpp"

#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/clock/TickStamp.hpp"
#include "platform/core/Debug.hpp"

namespace rd {

namespace {

void (*writtenHook)() = nullptr;

struct Finalize {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, Finalize>;

Statement Prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* raw = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &raw, nullptr);
    return Statement{raw};
}

void Bind(sqlite3_stmt* statement, int at, const std::string& text) {
    sqlite3_bind_text(statement, at, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

std::string Join(const std::vector<std::string>& path) {
    std::string joined;
    for (const std::string& key : path) {
        if (!joined.empty()) joined += '/';
        joined += key;
    }
    return joined;
}

// Everything below a path lies between "path/" and "path0" ('0' follows '/'); keys never hold
// a '/', so this range is exactly the subtree.
constexpr const char* kBelow = "(path > ?1 || '/' AND path < ?1 || '0')";

// Writes a value's leaves below `path` as rows.
void Flatten(const nlohmann::json& value, const std::string& path,
             std::vector<std::pair<std::string, std::string>>& rows) {
    if (value.is_object()) {
        for (const auto& [key, child] : value.items())
            Flatten(child, path.empty() ? key : path + "/" + key, rows);
    } else if (!value.is_null()) {
        rows.emplace_back(path, value.dump());
    }
}

}  // namespace

LocalCloudDatabase::LocalCloudDatabase(const std::filesystem::path& dataFolder) {
    const std::filesystem::path& file = file_ = dataFolder / kFileName;
    std::string problem;
    const Opened opened = Open(file, problem);
    if (opened == Opened::Ok) return;
    if (opened == Opened::Unusable) {
        // The player's saves may still be in it: kept aside, and play goes on with a fresh one.
        const Result<std::filesystem::path> aside = KeepAside(file, TickStampText(NowTicks()));
        std::string fresh;
        if (aside && Open(file, fresh) == Opened::Ok) {
            Debug::LogWarning("Local cloud database: ", file.string(), " was damaged (", problem,
                              "); moved it aside as ", aside->filename().string(),
                              " and started a fresh one");
            return;
        }
        problem += aside ? "; a fresh one cannot be made: " + fresh
                         : "; it cannot be moved aside: " + aside.error();
    }
    openError_ = "the local cloud store cannot be opened: " + problem;
    Debug::LogError("Local cloud database: ", openError_);
}

// Ok with the table ready; Unusable when the file is not a store of ours (moved aside by the
// caller), Unopenable when the folder itself is the trouble.
LocalCloudDatabase::Opened LocalCloudDatabase::Open(const std::filesystem::path& file,
                                                    std::string& problem) {
    // A link would put the store wherever it points, and a pipe would hang the start.
    problem = NotARegularFile(file);
    for (const char* companion : kSqliteCompanions) {
        if (problem.empty()) problem = NotARegularFile(file.string() + companion);
    }
    if (!problem.empty()) return Opened::Unusable;
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW;
    if (sqlite3_open_v2(file.c_str(), &db_, flags, nullptr) != SQLITE_OK) {
        problem = sqlite3_errmsg(db_);
        Abandon();
        return Opened::Unopenable;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 250);
    const bool ready =
        Exec("PRAGMA journal_mode = WAL") && Exec("PRAGMA synchronous = NORMAL") &&
        Exec("CREATE TABLE IF NOT EXISTS tree (path TEXT PRIMARY KEY, value TEXT NOT NULL)") &&
        Exec("SELECT count(*) FROM tree");
    if (ready) return Opened::Ok;
    problem = sqlite3_errmsg(db_);
    const int code = sqlite3_extended_errcode(db_) & 0xff;
    Abandon();
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT || code == SQLITE_ERROR
               ? Opened::Unusable
               : Opened::Unopenable;
}

// Without folding its journal into a file that goes aside.
void LocalCloudDatabase::Abandon() {
    if (db_) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db_);
    db_ = nullptr;
}

LocalCloudDatabase::~LocalCloudDatabase() {
    if (db_) sqlite3_close(db_);
}

bool LocalCloudDatabase::Exec(const char* sql) {
    return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

TaskPtr<Done> LocalCloudDatabase::Set(const std::vector<std::string>& path,
                                      const CloudValue& value) {
    TaskPtr<Done> task = NewTask<Done>();
    queue_.push_back({Join(path), CloudValueJson(value), task, nullptr});
    return task;
}

TaskPtr<DataSnapshot> LocalCloudDatabase::Get(const std::vector<std::string>& path) {
    TaskPtr<DataSnapshot> task = NewTask<DataSnapshot>();
    queue_.push_back({Join(path), {}, nullptr, task});
    return task;
}

// Replaces the subtree at the path, and any value on the way down to it, by the new value.
Result<bool> LocalCloudDatabase::Write(const Request& request) {
    const std::string below = std::string{"DELETE FROM tree WHERE path = ?1 OR "} + kBelow;
    Statement clear = Prepare(db_, below.c_str());
    Bind(clear.get(), 1, request.path);
    if (sqlite3_step(clear.get()) != SQLITE_DONE) return Result<bool>::Failure(sqlite3_errmsg(db_));
    Statement above = Prepare(db_, "DELETE FROM tree WHERE path = ?1");
    for (std::size_t slash = request.path.find('/'); slash != std::string::npos;
         slash = request.path.find('/', slash + 1)) {
        sqlite3_reset(above.get());
        Bind(above.get(), 1, request.path.substr(0, slash));
        if (sqlite3_step(above.get()) != SQLITE_DONE)
            return Result<bool>::Failure(sqlite3_errmsg(db_));
    }
    std::vector<std::pair<std::string, std::string>> rows;
    Flatten(nlohmann::json::parse(request.json), request.path, rows);
    Statement insert = Prepare(db_, "INSERT INTO tree (path, value) VALUES (?1, ?2)");
    for (const auto& [path, value] : rows) {
        sqlite3_reset(insert.get());
        Bind(insert.get(), 1, path);
        Bind(insert.get(), 2, value);
        if (sqlite3_step(insert.get()) != SQLITE_DONE)
            return Result<bool>::Failure(sqlite3_errmsg(db_));
    }
    return Result<bool>::Success(true);
}

namespace {

// Deeper than any tree the game writes (Users/<id>/<child>); a deeper path is damage, and would
// make a tree too deep to write out as JSON.
constexpr std::size_t kMaxDepth = 32;

// A row's value back from its text: only a value a write can have made (a number, a text, a
// truth value) is taken; anything else, however deep, is damage.
std::optional<nlohmann::json> LeafValue(sqlite3_stmt* row) {
    if (sqlite3_column_type(row, 1) != SQLITE_TEXT) return std::nullopt;
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(row, 1));
    const auto size = static_cast<std::size_t>(sqlite3_column_bytes(row, 1));
    if (size == 0 || text[0] == '[' || text[0] == '{') return std::nullopt;  // never parsed deep
    nlohmann::json value = nlohmann::json::parse(text, text + size, nullptr, false);
    if (value.is_discarded() || value.is_structured() || value.is_null()) return std::nullopt;
    return value;
}

}  // namespace

// The rows in path order, so that a value comes before anything wrongly stored below it: a row
// that cannot be read, or that would put children under a value, is skipped and named.
Result<std::string> LocalCloudDatabase::Read(const std::string& path) {
    const std::string sql = std::string{"SELECT path, value FROM tree WHERE path = ?1 OR "} +
                            kBelow + (path.empty() ? " OR 1" : "") + " ORDER BY path";
    Statement select = Prepare(db_, sql.c_str());
    Bind(select.get(), 1, path);
    nlohmann::json tree;  // null until a row says otherwise
    const std::size_t skip = path.empty() ? 0 : path.size() + 1;
    std::vector<std::string> skipped;
    int code;
    while ((code = sqlite3_step(select.get())) == SQLITE_ROW) {
        if (sqlite3_column_type(select.get(), 0) != SQLITE_TEXT) {
            skipped.emplace_back("(a row without a path)");
            continue;
        }
        const std::string rowPath(
            reinterpret_cast<const char*>(sqlite3_column_text(select.get(), 0)),
            static_cast<std::size_t>(sqlite3_column_bytes(select.get(), 0)));
        if (std::count(rowPath.begin(), rowPath.end(), '/') > static_cast<long>(kMaxDepth)) {
            skipped.push_back(rowPath);
            continue;
        }
        std::optional<nlohmann::json> value = LeafValue(select.get());
        nlohmann::json* node = &tree;
        std::string rest = rowPath == path ? std::string{} : rowPath.substr(skip);
        for (std::size_t slash; node && (slash = rest.find('/')) != std::string::npos;
             rest = rest.substr(slash + 1)) {
            node = node->is_null() || node->is_object() ? &(*node)[rest.substr(0, slash)] : nullptr;
        }
        if (node && rowPath != path) {
            node = node->is_null() || node->is_object() ? &(*node)[rest] : nullptr;
        }
        if (!value || !node || !node->is_null()) {
            skipped.push_back(rowPath);
            continue;
        }
        *node = std::move(*value);
    }
    if (code != SQLITE_DONE) return Result<std::string>::Failure(sqlite3_errmsg(db_));
    if (!skipped.empty()) WarnSkipped(skipped);
    // A path of a damaged file may hold bytes that are not UTF-8; they are written out as U+FFFD.
    return Result<std::string>::Success(
        tree.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

void LocalCloudDatabase::WarnSkipped(const std::vector<std::string>& paths) const {
    constexpr std::size_t kNamed = 5;  // a line, not a list of thousands
    constexpr std::size_t kNameBytes = 80;
    std::string named;
    for (std::size_t i = 0; i < paths.size() && i < kNamed; ++i) {
        named += (i == 0 ? "" : ", ") + paths[i].substr(0, kNameBytes);
        if (paths[i].size() > kNameBytes) named += "...";
    }
    if (paths.size() > kNamed) named += " and " + std::to_string(paths.size() - kNamed) + " more";
    Debug::LogWarning("Local cloud database: skipped ", paths.size(), " damaged value",
                      paths.size() == 1 ? "" : "s", " in ", file_.string(), " (", named,
                      "); loaded the rest");
}

void LocalCloudDatabase::OnWritten(void (*written)()) {
    writtenHook = written;
}

void LocalCloudDatabase::Poll() {
    if (queue_.empty()) return;
    std::vector<Request> requests = std::move(queue_);
    queue_.clear();
    if (!db_) {
        for (const Request& request : requests) {
            if (request.write) request.write->Fail(openError_);
            if (request.read) request.read->Fail(openError_);
        }
        return;
    }
    const bool inTransaction = Exec("BEGIN IMMEDIATE");
    std::vector<Result<bool>> writes;
    for (const Request& request : requests) {
        if (request.write) {
            writes.push_back(Write(request));
            continue;
        }
        const Result<std::string> json = Read(request.path);
        std::optional<DataSnapshot> snapshot =
            json ? DataSnapshot::FromJson(json.value()) : std::nullopt;
        if (snapshot) {
            request.read->Succeed(std::move(*snapshot));
        } else {
            request.read->Fail("the local cloud store cannot be read: " + json.error());
        }
    }
    std::string lost;
    if (!inTransaction || !Exec("COMMIT")) {
        lost =
            std::string{"the local cloud store could not keep the write: "} + sqlite3_errmsg(db_);
        Exec("ROLLBACK");
    }
    if (lost.empty() && writtenHook && !writes.empty()) writtenHook();
    std::size_t next = 0;
    for (const Request& request : requests) {
        if (!request.write) continue;
        const Result<bool>& written = writes[next++];
        if (!lost.empty()) {
            request.write->Fail(lost);
        } else if (!written) {
            request.write->Fail("the local cloud store refused the write: " + written.error());
        } else {
            request.write->Succeed({});
        }
    }
}

}  // namespace rd
