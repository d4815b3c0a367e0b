// Fuzz target: the preference store opened on any file; it opens (salvaging or starting fresh)
// and can be written and read back, whatever the file held.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/Debug.hpp"
#include "platform/store/backends/PrefsFile.hpp"

namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fs::path folder = [] {
        rd::Debug::SetStderrLevel(rd::LogLevel::Off);  // each damaged file logs a line
        rd::Debug::SetFileLevel(rd::LogLevel::Off);
        std::string pattern = (fs::temp_directory_path() / "fuzz-prefs-XXXXXX").string();
        return fs::path(::mkdtemp(pattern.data()));
    }();
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored))
        fs::remove(entry.path(), ignored);
    std::ofstream(folder / rd::PrefsFile::kFileName, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    rd::PrefMap values;
    {
        rd::PrefsFile file;
        const auto status = file.Open(folder, 0, values);
        if (status != rd::PrefsFile::Status::Ok) __builtin_trap();  // the folder is writable
        rd::PrefChanges changes;
        changes.keys.insert("FuzzKey");
        values["FuzzKey"] = std::int32_t{7};
        if (!file.Write(changes, values)) __builtin_trap();
    }
    rd::PrefMap reread;
    rd::PrefsFile again;
    if (again.Open(folder, 0, reread) != rd::PrefsFile::Status::Ok ||
        reread.size() != values.size())
        __builtin_trap();
    return 0;
}
