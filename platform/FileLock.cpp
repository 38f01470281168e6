/*
 * Takes an exclusive flock by polling without blocking until a deadline, and leaves the outcome in
 * problem_, where an empty text means held. The constructor does all the waiting, so callers must
 * check held() before they touch what the lock guards.
 */
#include "platform/FileLock.h"

#include <cerrno>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

FileLock::FileLock(const std::filesystem::path& lockFile, mode_t mode, std::chrono::milliseconds patience) {
    fd_ = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, mode);
    if (fd_ < 0) {
        problem_ = std::string("opening its lock file: ") + std::strerror(errno);
        return;
    }
    const auto giveUpAt = std::chrono::steady_clock::now() + patience;
    for (;;) {
        if (::flock(fd_, LOCK_EX | LOCK_NB) == 0) return;
        const int error = errno;
        if (error == EINTR) continue;
        // Where the file system keeps no locks there is nothing to wait for.
        if (error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS) return;
        if (error != EWOULDBLOCK) {
            problem_ = std::string("locking: ") + std::strerror(error);
            return;
        }
        // Checked after a failed attempt, so even zero patience tries once; with 2000 ms and 5 ms
        // sleeps, about 400 tries fit at most.
        if (std::chrono::steady_clock::now() >= giveUpAt) {
            problem_ = "another copy of the game has held its lock for too long";
            return;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

FileLock::~FileLock() {
    if (fd_ >= 0) ::close(fd_);  // closing lets go of the lock
}
