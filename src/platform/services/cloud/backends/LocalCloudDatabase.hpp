// LocalCloudDatabase: the embedded cloud database: the same tree of children, kept in an
// SQLite file in the data folder, for a game with no service settings.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/GameFiles.hpp"
#include "platform/core/Result.hpp"
#include "platform/services/cloud/CloudDatabase.hpp"

struct sqlite3;

namespace rd {

// One row per value that is not an object: (path "Users/u/CarSel", its JSON). The requests
// made in a frame are carried out together, in one transaction, at the next poll, where their
// tasks complete. A file that is not a store of ours (damaged, a link, a pipe) is moved aside as
// cloud.sqlite3.corrupt-<tick stamp> with one warning, and a fresh store takes its place; a file
// that cannot be opened at all makes every request fail with the reason.
class LocalCloudDatabase : public CloudDatabase {
  public:
    static constexpr const char* kFileName = game_file::kCloudStore;

    explicit LocalCloudDatabase(const std::filesystem::path& dataFolder);
    ~LocalCloudDatabase() override;
    LocalCloudDatabase(const LocalCloudDatabase&) = delete;
    LocalCloudDatabase& operator=(const LocalCloudDatabase&) = delete;

    TaskPtr<Done> Set(const std::vector<std::string>& path, const CloudValue& value) override;
    TaskPtr<DataSnapshot> Get(const std::vector<std::string>& path) override;
    void Poll() override;
    // Called after each transaction that wrote to the file (the browser copies it to its storage).
    static void OnWritten(void (*written)());

  private:
    struct Request {
        std::string path;
        std::string json;  // empty: a read
        TaskPtr<Done> write;
        TaskPtr<DataSnapshot> read;
    };
    enum class Opened { Ok, Unusable, Unopenable };
    Opened Open(const std::filesystem::path& file, std::string& problem);
    void Abandon();
    bool Exec(const char* sql);
    Result<bool> Write(const Request& request);
    Result<std::string> Read(const std::string& path);  // the subtree as JSON
    void WarnSkipped(const std::vector<std::string>& paths) const;

    std::filesystem::path file_;
    sqlite3* db_ = nullptr;
    std::string openError_;
    std::vector<Request> queue_;
};

}  // namespace rd
