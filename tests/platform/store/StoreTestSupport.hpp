// StoreTestSupport: a temporary data folder per test, and counting the errors the store logs.
#pragma once

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "platform/core/Debug.hpp"
#include "platform/store/PlayerPrefs.hpp"

namespace rd::test {

namespace fs = std::filesystem;

// mkdtemp under the test's temporary folder; removed (permissions restored first) afterwards.
class TempFolder {
  public:
    explicit TempFolder(const std::string& label = "prefs") {
        std::string pattern = ::testing::TempDir() + label + "-XXXXXX";
        if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ignored;
        for (auto it = fs::recursive_directory_iterator(path_, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) ::chmod(it->path().c_str(), 0700);
        }
        ::chmod(path_.c_str(), 0700);
        fs::remove_all(path_, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const fs::path& path() const { return path_; }
    fs::path file() const { return path_ / "prefs.sqlite3"; }

  private:
    fs::path path_;
};

inline int ErrorLines() {
    const auto lines = Debug::CapturedLines();
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == LogLevel::Error;
    }));
}

inline std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// Every test starts with an empty, memory-only store and a clean log capture, and closes the
// store before its folder goes.
class StoreTest : public ::testing::Test {
  protected:
    TempFolder folder;

    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Debug::ClearCapture();
    }
    void TearDown() override { PlayerPrefs::Close(); }

    // Close and open again: what the next start of the game sees.
    void Reopen() {
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(folder.path()));
    }
};

}  // namespace rd::test
