#pragma once

#include <chrono>
#include <filesystem>
#include <string>

#include <sys/types.h>

// An exclusive lock between processes, held on a lock file (created when missing, never through a
// link) for as long as this object lives. The system lets go of it when its holder dies, so a
// copy of the game killed in the middle of a save never leaves it held.
class FileLock {
public:
    // Waits at most `patience` for a holder to let go; a file system without locks counts as held.
    FileLock(const std::filesystem::path& lockFile, mode_t mode, std::chrono::milliseconds patience);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return problem_.empty(); }
    // Why it is not held.
    const std::string& problem() const { return problem_; }

private:
    int fd_ = -1;
    std::string problem_;
};
