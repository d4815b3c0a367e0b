// OutputFile: a file the game writes for the player (trace, recording, picture), put in place
// whole.
#pragma once

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.hpp"

namespace rd {

// Written under a temporary name beside the target and renamed over it by Commit, so that the
// target holds either what it held before or the whole new file, never a part. A target that
// exists and is not a regular file (a device, a pipe: /dev/stdout, /dev/full) is written in
// place, since nothing can be renamed over it. Without Commit the temporary file is removed.
class OutputFile {
  public:
    // A failure naming the file and saying why when it cannot be created.
    static Result<std::unique_ptr<OutputFile>> Create(const std::filesystem::path& target);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Buffered; false once any write has failed (a full disk), and every later one too.
    bool Write(std::string_view bytes);
    bool Flush();
    // Flushes, syncs and renames the file into place. False (the temporary file removed, the
    // target untouched) when any write failed or the file could not be completed.
    bool Commit();

    // Empty while all is well; else one line naming the file and the reason.
    const std::string& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }

  private:
    OutputFile() = default;
    void Failed(const char* doing, int code);
    void Discard();

    std::filesystem::path target_;
    std::filesystem::path temporary_;  // empty when writing in place
    std::FILE* file_ = nullptr;
    std::string error_;
};

}  // namespace rd
