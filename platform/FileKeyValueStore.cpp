#include "platform/FileKeyValueStore.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/FileLock.h"
#include "platform/Log.h"
#include "platform/StoreMergeRule.h"
#include "platform/TextEscape.h"

namespace {

constexpr int kNameAttempts = 100;
// A save waits this long at most for another copy's save to finish.
constexpr std::chrono::milliseconds kLockPatience{2000};

std::string errorText(int error) { return std::strerror(error); }

std::filesystem::path folderOf(const std::filesystem::path& file) {
    return file.has_parent_path() ? file.parent_path() : std::filesystem::path(".");
}

// "<name>.tmp.<pid>.<serial>" names the temporary files of one process.
std::string temporaryPrefix(const std::filesystem::path& file) { return file.filename().string() + ".tmp."; }

bool writeAll(int fd, const std::string& text) {
    std::size_t written = 0;
    while (written < text.size()) {
        const ssize_t n = ::write(fd, text.data() + written, text.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = ENOSPC;
            return false;
        }
        written += static_cast<std::size_t>(n);
    }
    return true;
}

// The whole of a regular file, or nothing when it cannot be read.
std::optional<std::string> bytesOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return std::nullopt;
    struct stat st {};
    std::optional<std::string> text;
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode)) {
        text.emplace();
        char buffer[1 << 16];
        for (;;) {
            const ssize_t n = ::read(fd, buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) text.reset();
            if (n <= 0) break;
            text->append(buffer, static_cast<std::size_t>(n));
        }
    }
    ::close(fd);
    return text;
}

// The values of a store file; an empty set for a file that does not exist.
std::optional<std::map<std::string, int>> valuesOf(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? std::make_optional(std::map<std::string, int>{}) : std::nullopt;
    StoreFileReader::Content content = StoreFileReader::Read(fd);
    ::close(fd);
    if (!content.problem.empty()) return std::nullopt;
    return std::move(content.values);
}

// Where the file system has no hard links (a browser's), the link fails with one of these.
bool linksUnsupported(int error) {
    return error == EMLINK || error == EPERM || error == ENOSYS || error == EOPNOTSUPP || error == EXDEV;
}

// A new file with the bytes of the original, flushed before the save goes on.
std::optional<std::string> copyTo(const std::filesystem::path& backup, const std::string& bytes, mode_t mode) {
    const int fd = ::open(backup.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return errno == EEXIST ? std::optional<std::string>("") : "copying: " + errorText(errno);
    const bool copied = ::fchmod(fd, mode) == 0 && writeAll(fd, bytes) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !copied) {
        ::unlink(backup.c_str());
        return "copying: " + errorText(copied ? errno : error);
    }
    const int dirFd = ::open(folderOf(backup).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    return std::nullopt;
}

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::filesystem::path path, Log& log, const StoreMergeRule* rule)
    : path_(std::move(path)), log_(log), rule_(rule) {
    load();
}

int FileKeyValueStore::getInt(const std::string& key) const {
    auto it = values_.find(key);
    return it == values_.end() ? 0 : it->second;
}

bool FileKeyValueStore::hasKey(const std::string& key) const { return values_.count(key) != 0; }

bool FileKeyValueStore::setInts(const Entries& entries) {
    bool keysSaved = true;
    bool changed = false;
    for (const auto& [key, value] : entries) {
        if (!StoreFileReader::KeyCanBeSaved(key)) {
            log_.write("Store: refused a key that cannot be saved: \"" + TextEscape::Printable(key.substr(0, 64)) +
                       "\"");
            keysSaved = false;
            continue;
        }
        auto it = values_.find(key);
        if (it != values_.end() && it->second == value) continue;
        values_[key] = value;
        changed = true;
    }
    // After a failed save the next write tries again, even when it changes nothing.
    if (!changed && !unsaved_) return keysSaved;
    unsaved_ = !save();
    return !unsaved_ && keysSaved;
}

bool FileKeyValueStore::mergeCopy(const std::filesystem::path& other, const std::filesystem::path& shared) {
    const auto theirs = valuesOf(other);
    const auto known = valuesOf(shared);
    if (!theirs || !known) {
        reportFailure("the copy saved elsewhere cannot be read");
        return false;
    }
    mergeIn(*theirs, *known);
    unsaved_ = !save();
    return !unsaved_;
}

std::string FileKeyValueStore::shown() const { return TextEscape::Printable(path_.string()); }

// ---------------------------------------------------------------- loading

bool FileKeyValueStore::resolveTarget() {
    target_ = path_;
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return true;
    char* resolved = ::realpath(path_.c_str(), nullptr);
    if (resolved == nullptr) {
        const int error = errno;
        refuse(error == ENOENT ? "it is a link to a file that does not exist"
                               : "its link cannot be followed: " + errorText(error));
        return false;
    }
    target_ = resolved;
    std::free(resolved);
    return true;
}

void FileKeyValueStore::load() {
    if (!resolveTarget()) return;
    // Non-blocking, so that a pipe in the store's place cannot stall the start.
    const int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) removeStaleTemporaryFiles();  // a first run
        else refuse(errorText(errno));
        return;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        refuse(errorText(errno));
    } else if (!S_ISREG(st.st_mode)) {
        refuse("it is not a regular file");
    } else {
        mode_ = st.st_mode & 07777;
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        StoreFileReader::Content content = StoreFileReader::Read(fd);
        if (content.notAStore()) {
            refuse("not one of its lines is a store line, so it is some other file");
        } else {
            logDamage(content);
            values_ = std::move(content.values);
            if (!content.problem.empty()) refuse(content.problem);
        }
    }
    ::close(fd);
    shared_ = values_;
    if (refusal_.empty()) removeStaleTemporaryFiles();
}

void FileKeyValueStore::logDamage(const StoreFileReader::Content& content) const {
    for (const StoreFileReader::Damage& damage : content.damaged)
        log_.write("Store: skipped damaged line " + std::to_string(damage.line) + " of " + shown() +
                   (damage.overlong ? " (longer than " + std::to_string(kMaxLineBytes) + " bytes)" : ""));
    const int unnamed = content.damagedCount - static_cast<int>(content.damaged.size());
    if (unnamed > 0) log_.write("Store: " + std::to_string(unnamed) + " more damaged lines in " + shown());
}

void FileKeyValueStore::refuse(const std::string& reason) {
    refusal_ = reason;
    log_.warn("Store: cannot read " + shown() + " (" + reason + "); the game goes on with what it could read and " +
              "will not save over it");
}

// A run killed during a save leaves its temporary file; a later run clears those of dead processes.
void FileKeyValueStore::removeStaleTemporaryFiles() const {
    const std::string prefix = temporaryPrefix(target_);
    const std::filesystem::path folder = folderOf(target_);
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name(entry->d_name);
        if (name.substr(0, prefix.size()) != prefix) continue;
        const std::string_view rest = name.substr(prefix.size());
        long pid = 0;
        const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), pid);
        if (ec != std::errc() || end == rest.data() || *end != '.' || pid <= 0 || pid > INT_MAX) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        const std::filesystem::path stale = folder / std::string(name);
        struct stat st {};
        if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::unlink(stale.c_str());
    }
    ::closedir(dir);
}

// ---------------------------------------------------------------- saving

bool FileKeyValueStore::save() {
    if (!refusal_.empty()) {
        reportFailure("it could not be read, so it is not written over");
        return false;
    }
    // One copy of the game at a time reads, merges and writes.
    const FileLock lock(target_.string() + ".lock", mode_.value_or(0600) & 0666, kLockPatience);
    if (!lock.held()) {
        reportFailure(lock.problem());
        return false;
    }
    if (auto problem = takeInOtherSaves()) {
        reportFailure(*problem);
        return false;
    }
    std::string text;
    for (const auto& [key, value] : values_) text += key + '\t' + std::to_string(value) + '\n';
    if (auto problem = writeAndReplace(text)) {
        reportFailure(*problem);
        return false;
    }
    shared_ = values_;
    return true;
}

// Another copy of the game may have saved since this one last read or wrote the file: what it
// saved is merged in, so no save drops a key that another copy saved.
std::optional<std::string> FileKeyValueStore::takeInOtherSaves() {
    const int fd = ::open(target_.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return std::nullopt;  // nothing saved yet, or it was removed
        return "reading it again: " + errorText(errno);
    }
    std::optional<std::string> problem;
    StoreFileReader::Content found;
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        problem = "reading it again: " + errorText(errno);
    } else if (!S_ISREG(st.st_mode)) {
        problem = "reading it again: it is not a regular file any more";
    } else {
        ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
        found = StoreFileReader::Read(fd);
        if (!found.problem.empty()) problem = "reading it again: " + found.problem;
        else if (found.notAStore()) problem = "reading it again: it is not a store any more";
    }
    ::close(fd);
    if (problem) return problem;
    if (found.damagedCount > 0)
        if (auto notKept = keepOriginal()) return notKept;
    if (found.values != shared_) mergeIn(found.values, shared_);
    return std::nullopt;
}

// `theirs` are the values another copy saved, `shared` those this copy last shared with it.
void FileKeyValueStore::mergeIn(const std::map<std::string, int>& theirs, const std::map<std::string, int>& shared) {
    for (const auto& [key, value] : theirs) {
        auto ours = values_.find(key);
        if (ours == values_.end()) {
            values_.emplace(key, value);
            continue;
        }
        if (ours->second == value) continue;
        const auto known = shared.find(key);
        const bool changedHere = known == shared.end() || known->second != ours->second;
        if (rule_) ours->second = rule_->merge(key, ours->second, value, changedHere);
        else if (!changedHere) ours->second = value;
    }
}

// A hard link keeps the damaged original under a new name at no cost; where the file system has
// no hard links, a flushed copy does. The save then replaces only the store's own name. An
// original that a backup already holds byte for byte is kept already.
std::optional<std::string> FileKeyValueStore::keepOriginal() {
    const auto original = bytesOf(target_);
    if (!original) return "the damaged original could not be read to keep it";
    for (int n = 1; n <= kNameAttempts; ++n) {
        const std::filesystem::path backup = target_.string() + (n == 1 ? ".bak" : ".bak." + std::to_string(n));
        struct stat st {};
        if (::lstat(backup.c_str(), &st) == 0) {
            if (S_ISREG(st.st_mode) && bytesOf(backup) == original) return std::nullopt;
            continue;
        }
        std::optional<std::string> problem;
        if (::link(target_.c_str(), backup.c_str()) != 0) {
            const int error = errno;
            if (error == EEXIST) continue;
            if (!linksUnsupported(error)) return "the damaged original could not be kept: " + errorText(error);
            problem = copyTo(backup, *original, mode_.value_or(0600));
            if (problem && problem->empty()) continue;  // the name was taken meanwhile
            if (problem) return "the damaged original could not be kept: " + *problem;
        }
        log_.write("Store: kept the original of " + shown() + " with its damaged lines as " +
                   TextEscape::Printable(backup.string()));
        return std::nullopt;
    }
    return "the damaged original could not be kept: too many backups";
}

std::optional<std::string> FileKeyValueStore::writeAndReplace(const std::string& text) {
    const std::filesystem::path folder = folderOf(target_);
    const std::string prefix = temporaryPrefix(target_) + std::to_string(::getpid()) + ".";
    std::filesystem::path temp;
    int fd = -1;
    for (int attempt = 0; attempt < kNameAttempts && fd < 0; ++attempt) {
        temp = folder / (prefix + std::to_string(tempSerial_++));
        // Exclusive and never through a link: a planted name makes this fail, not write elsewhere.
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode_ ? 0600 : 0644);
        if (fd < 0 && errno != EEXIST) return "creating a temporary file: " + errorText(errno);
    }
    if (fd < 0) return "no free temporary file name";
    auto abandon = [&](const char* step) {
        const int error = errno;
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return std::string(step) + ": " + errorText(error);
    };
    if (mode_ && ::fchmod(fd, *mode_) != 0) return abandon("keeping the file mode");
    if (!writeAll(fd, text)) return abandon("writing");
    if (::fsync(fd) != 0) return abandon("flushing");
    struct stat written {};
    if (!mode_ && ::fstat(fd, &written) == 0) mode_ = written.st_mode & 07777;  // later temporaries start private too
    const int closed = ::close(fd);
    fd = -1;
    if (closed != 0) return abandon("closing");
    if (::rename(temp.c_str(), target_.c_str()) != 0) return abandon("replacing the file");
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0) return "flushing the folder: " + errorText(errno);
    const bool flushed = ::fsync(dirFd) == 0 || errno == EINVAL;  // EINVAL: the file system has no folder flush
    const int error = errno;
    ::close(dirFd);
    if (!flushed) return "flushing the folder: " + errorText(error);
    return std::nullopt;
}

void FileKeyValueStore::reportFailure(const std::string& reason) {
    saveFailed_ = true;
    if (failureReported_) return;
    failureReported_ = true;
    log_.warn("Store: could not save " + shown() + " (" + reason +
              "); progress of this run is kept until the game closes");
}
