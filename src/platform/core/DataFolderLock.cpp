// DataFolderLock: flock on the lock file, never waiting.
#include "platform/core/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rd {

// Opens or creates the lock file, then tries for an exclusive lock. outcome_ starts as Unlockable,
// so the failure paths set only error_.
DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    // O_CLOEXEC stops a program started through exec from inheriting the descriptor and so keeping
    // the lock alive.
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd_ < 0) {
        error_ = file.string() + ": " + std::strerror(errno);
        return;
    }
    int locked = 0;
    do {
        // LOCK_NB turns a lock held elsewhere into EWOULDBLOCK; only a signal's EINTR repeats the
        // call.
        locked = ::flock(fd_, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked == 0) {
        outcome_ = Outcome::Locked;
    } else if (errno == EWOULDBLOCK) {
        outcome_ = Outcome::Held;
    } else {
        error_ = file.string() + ": " + std::strerror(errno);
    }
}

bool DataFolderLock::HeldByAnother(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;  // no copy ever ran here, or it is not ours to lock
    int locked = 0;
    do {
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    const bool held = locked != 0 && errno == EWOULDBLOCK;
    ::close(fd);  // and the trial lock with it
    return held;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);  // closing the only descriptor drops the lock
}

}  // namespace rd
