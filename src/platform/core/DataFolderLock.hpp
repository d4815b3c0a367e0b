// DataFolderLock: one running copy of the game per data folder, held by a lock on a file in it.
#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/GameFiles.hpp"

namespace rd {

// Taken by the program before it writes anything in the data folder (the log, the store) and
// held until it ends. The lock is an advisory lock on folder/rescue-drive.lock: the system
// drops it when the process ends in any way, so a killed copy never blocks the next start.
// The lock belongs to the open file, so a second lock taken in the same process fails too.
class DataFolderLock {
  public:
    static constexpr const char* kFileName = game_file::kLock;

    enum class Outcome {
        Locked,     // this copy holds the folder
        Held,       // another running copy holds it
        Unlockable  // the lock file cannot be made (a read-only folder): carry on unlocked
    };

    explicit DataFolderLock(const std::filesystem::path& folder);
    // Whether a running copy holds the folder now, asked without creating anything in it.
    static bool HeldByAnother(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    Outcome outcome() const { return outcome_; }
    const std::string& error() const { return error_; }  // why it is Unlockable

  private:
    int fd_ = -1;
    Outcome outcome_ = Outcome::Unlockable;
    std::string error_;
};

}  // namespace rd
