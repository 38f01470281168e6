#include "platform/FileKeyValueStore.h"

#include <cerrno>
#include <charconv>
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

#include "platform/Log.h"
#include "platform/TextEscape.h"

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr int kDamagedLinesLogged = 20;
constexpr int kNameAttempts = 100;

std::string errorText(int error) { return std::strerror(error); }

bool keyCanBeSaved(const std::string& key) {
    // Room for the tab and the longest value, so the saved line is never read back as damaged.
    constexpr std::size_t kLongestKey = FileKeyValueStore::kMaxLineBytes - 16;
    return !key.empty() && key.size() <= kLongestKey && key.find_first_of("\t\r\n") == std::string::npos &&
           std::string_view(key).substr(0, kByteOrderMark.size()) != kByteOrderMark;
}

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

}  // namespace

FileKeyValueStore::FileKeyValueStore(std::filesystem::path path, Log& log) : path_(std::move(path)), log_(log) {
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
        if (!keyCanBeSaved(key)) {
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
        readLines(fd);
    }
    ::close(fd);
    if (damagedLines_ > kDamagedLinesLogged)
        log_.write("Store: " + std::to_string(damagedLines_ - kDamagedLinesLogged) + " more damaged lines in " +
                   shown());
    if (refusal_.empty()) removeStaleTemporaryFiles();
}

void FileKeyValueStore::readLines(int fd) {
    std::string line;
    bool overlong = false;
    int lineNumber = 0;
    std::uintmax_t total = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            refuse("reading failed after " + std::to_string(lineNumber) + " lines: " + errorText(errno));
            return;
        }
        if (n == 0) break;
        total += static_cast<std::uintmax_t>(n);
        for (ssize_t i = 0; i < n; ++i) {
            const char c = buffer[i];
            if (c == '\n') {
                takeLine(line, ++lineNumber, overlong);
                line.clear();
                overlong = false;
            } else if (overlong) {
                continue;
            } else if (line.size() == kMaxLineBytes) {
                overlong = true;
                line.clear();
            } else {
                line.push_back(c);
            }
        }
        if (total > kMaxFileBytes) {
            refuse("it is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB");
            return;
        }
    }
    if (!line.empty() || overlong) takeLine(line, ++lineNumber, overlong);
}

void FileKeyValueStore::takeLine(std::string_view line, int lineNumber, bool overlong) {
    if (!overlong) {
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Editors on some systems start a text file with a byte-order mark; it is not part of the key.
        if (lineNumber == 1 && line.substr(0, kByteOrderMark.size()) == kByteOrderMark)
            line.remove_prefix(kByteOrderMark.size());
        if (line.empty()) return;
        std::string key;
        int value = 0;
        // A key that a save would refuse was not written by us, and could not be read back.
        if (parseLine(line, key, value) && keyCanBeSaved(key)) {
            values_[key] = value;
            return;
        }
    }
    if (++damagedLines_ > kDamagedLinesLogged) return;
    log_.write("Store: skipped damaged line " + std::to_string(lineNumber) + " of " + shown() +
               (overlong ? " (longer than " + std::to_string(kMaxLineBytes) + " bytes)" : ""));
}

bool FileKeyValueStore::parseLine(std::string_view line, std::string& key, int& value) {
    const auto tab = line.find('\t');
    if (tab == std::string_view::npos || tab == 0) return false;
    key = std::string(line.substr(0, tab));
    const char* first = line.data() + tab + 1;
    const char* last = line.data() + line.size();
    auto [ptr, ec] = std::from_chars(first, last, value);
    return ec == std::errc() && ptr == last && first != last;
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
    if (damagedLines_ > 0 && !originalKept_) {
        if (auto problem = keepOriginal()) {
            reportFailure(*problem);
            return false;
        }
        originalKept_ = true;
    }
    std::string text;
    for (const auto& [key, value] : values_) text += key + '\t' + std::to_string(value) + '\n';
    if (auto problem = writeAndReplace(text)) {
        reportFailure(*problem);
        return false;
    }
    return true;
}

// A hard link keeps the damaged original under a new name at no cost; the save then replaces
// only the store's own name.
std::optional<std::string> FileKeyValueStore::keepOriginal() {
    for (int n = 1; n <= kNameAttempts; ++n) {
        const std::filesystem::path backup = target_.string() + (n == 1 ? ".bak" : ".bak." + std::to_string(n));
        if (::link(target_.c_str(), backup.c_str()) == 0) {
            log_.write("Store: kept the original of " + shown() + " with its damaged lines as " +
                       TextEscape::Printable(backup.string()));
            return std::nullopt;
        }
        if (errno != EEXIST) return "the damaged original could not be kept: " + errorText(errno);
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
