// Fuzz target: the embedded cloud database read back from any rows a damaged file can hold. The
// input is lines of "path<TAB>value"; a path or value of a single NUL byte is SQL NULL. Every
// read completes, and a read that succeeds gives a tree that can be written out whole.
#include <sqlite3.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Debug.hpp"
#include "platform/services/cloud/backends/LocalCloudDatabase.hpp"

namespace fs = std::filesystem;

namespace {

void Bind(sqlite3_stmt* insert, int at, std::string_view text) {
    if (text == std::string_view("\0", 1)) {
        sqlite3_bind_null(insert, at);
    } else {
        sqlite3_bind_text(insert, at, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
}

// The store as an older or damaged file may have it: no NOT NULL, any text in either column.
void LayRows(const fs::path& file, std::string_view input) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_exec(db, "CREATE TABLE tree (path TEXT PRIMARY KEY, value TEXT); BEGIN", nullptr,
                 nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO tree VALUES (?1, ?2)", -1, &insert, nullptr);
    while (!input.empty()) {
        const std::size_t end = input.find('\n');
        const std::string_view line = input.substr(0, end);
        input = end == std::string_view::npos ? std::string_view{} : input.substr(end + 1);
        const std::size_t tab = line.find('\t');
        if (tab == std::string_view::npos) continue;
        Bind(insert, 1, line.substr(0, tab));
        Bind(insert, 2, line.substr(tab + 1));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(db);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        rd::Debug::SetStderrLevel(rd::LogLevel::Off);  // each damaged row is logged
        rd::Debug::SetFileLevel(rd::LogLevel::Off);
        std::string pattern = (fs::temp_directory_path() / "fuzz-cloud-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        fs::remove_all(entry.path(), ignored);
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    LayRows(folder / rd::LocalCloudDatabase::kFileName, input);

    rd::LocalCloudDatabase database(folder);
    const auto whole = database.Get({});
    const auto user = database.Get({"Users", "u"});
    database.Poll();
    for (const auto& read : {whole, user}) {
        if (!read->IsCompleted()) __builtin_trap();
        if (!read->IsCompletedSuccessfully()) continue;
        // The whole tree written out as text, and a child as the cloud load reads one.
        (void)read->Result().ValueText();
        (void)read->Result().Child("Users").Child("u").Child("CarSel").ValueText();
    }
    return 0;
}
