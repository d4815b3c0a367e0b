// OutputFile: mkstemp beside the target, checked writes, fsync and rename.
#include "platform/core/OutputFile.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rd {

namespace fs = std::filesystem;

namespace {

// What a new file gets from open(2) under the process's umask.
mode_t NewFileMode() {
    // umask can only be read by setting it, so a temporary value goes in and the old one is put
    // back at once.
    const mode_t mask = ::umask(022);
    ::umask(mask);
    // A mask of 022 gives 0644.
    return 0666 & ~mask;
}

}  // namespace

Result<std::unique_ptr<OutputFile>> OutputFile::Create(const fs::path& target) {
    using Created = Result<std::unique_ptr<OutputFile>>;
    const auto failed = [&target] {
        return Created::Failure(target.string() + ": cannot be written (" + std::strerror(errno) +
                                ")");
    };
    std::unique_ptr<OutputFile> output{new OutputFile};
    output->target_ = target;
    struct stat existing {};
    const bool exists = ::stat(target.c_str(), &existing) == 0;
    if (exists && !S_ISREG(existing.st_mode)) {
        output->file_ = std::fopen(target.c_str(), "wb");
        if (!output->file_) return failed();
        return Created::Success(std::move(output));
    }
    std::string pattern = target.string() + ".partial-XXXXXX";
    // Replaces the X's in pattern with the name it chose, which is why pattern is read again
    // afterwards. Sharing the target's directory is what lets rename work, as it cannot cross file
    // systems.
    const int fd = ::mkstemp(pattern.data());
    if (fd < 0) return failed();
    output->temporary_ = pattern;
    // mkstemp makes the file for the user alone; give it what the target has or would get.
    ::fchmod(fd, exists ? (existing.st_mode & 07777) : NewFileMode());
    output->file_ = ::fdopen(fd, "wb");
    if (!output->file_) {
        Created failure = failed();  // before close and unlink can change errno
        ::close(fd);
        ::unlink(pattern.c_str());
        return failure;
    }
    return Created::Success(std::move(output));
}

OutputFile::~OutputFile() {
    Discard();
}

bool OutputFile::Write(std::string_view bytes) {
    if (!error_.empty() || !file_) return false;
    // The data may only reach the stdio buffer here, so a full disk can first show up in Flush or
    // in Commit's fclose.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size()) {
        Failed("cannot be written", errno);
        return false;
    }
    return true;
}

bool OutputFile::Flush() {
    if (!error_.empty() || !file_) return false;
    if (std::fflush(file_) != 0) {
        Failed("cannot be written", errno);
        return false;
    }
    return true;
}

bool OutputFile::Commit() {
    // With the file already closed, a repeated call only reports the earlier outcome.
    if (!file_) return error_.empty();
    if (!Flush()) {
        Discard();
        return false;
    }
    // Synced before the rename, so that the target's name is not given to data that has yet to
    // reach the disk. Skipped when writing in place, where pipes and some devices do not support
    // fsync.
    if (!temporary_.empty() && ::fsync(::fileno(file_)) != 0) Failed("cannot be written", errno);
    std::FILE* file = file_;
    // Cleared before fclose, which ends the stream even when it fails; Discard would otherwise
    // close it a second time.
    file_ = nullptr;
    if (std::fclose(file) != 0 && error_.empty()) Failed("cannot be written", errno);
    if (error_.empty() && !temporary_.empty() &&
        ::rename(temporary_.c_str(), target_.c_str()) != 0) {
        Failed("cannot be put in place", errno);
    }
    if (!error_.empty()) {
        Discard();
        return false;
    }
    // The temporary name is gone after the rename, so it is forgotten to keep the destructor from
    // unlinking it.
    temporary_.clear();
    return true;
}

void OutputFile::Failed(const char* doing, int code) {
    // The first failure is kept, since later ones are often just its consequences.
    if (error_.empty()) error_ = target_.string() + ": " + doing + " (" + std::strerror(code) + ")";
}

// Resets both members, so it can run in Commit and again in the destructor.
void OutputFile::Discard() {
    if (file_) std::fclose(file_);
    file_ = nullptr;
    if (!temporary_.empty()) ::unlink(temporary_.c_str());
    temporary_.clear();
}

}  // namespace rd
