// FolderFiles: what a folder holds, to show that a run changed none of the files it should not.
#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

namespace rd::test {

inline void WriteText(const std::filesystem::path& file, const std::string& text) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Each entry's name with its bytes, a link's target, or what else it is. The log and the lock
// change at every start by design and are left out.
using FolderFiles = std::map<std::string, std::string>;
inline FolderFiles FilesIn(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    FolderFiles files;
    std::error_code error;
    for (auto entry = fs::directory_iterator(folder, error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.starts_with("rescue-drive.log") || name == "rescue-drive.lock") continue;
        const fs::file_status status = entry->symlink_status();
        if (fs::is_symlink(status)) {
            files[name] = "link to " + fs::read_symlink(entry->path(), error).string();
        } else if (fs::is_regular_file(status)) {
            files[name] = ReadText(entry->path());
        } else {
            files[name] = "not a file";
        }
    }
    return files;
}

}  // namespace rd::test
