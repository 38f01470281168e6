#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <sys/types.h>

#include "platform/KeyValueStore.h"

class Log;

// A store kept in a text file, one "key<TAB>value" line per key.
//
// Saved progress must never be lost, so:
// - Only a file that does not exist is a first run. A file that exists but cannot be read, or
//   fails part-way, is never written over: the run goes on with what was read, says so once,
//   and its saves are refused (and reported as failed).
// - A damaged line is skipped with a log line; before the first save over such a file, the
//   original is kept beside it as "<name>.bak" (or ".bak.2", ...), so nothing is dropped.
// - Every save replaces the file atomically: a fresh temporary file in the same folder (created
//   exclusively, never through a link), written, flushed, renamed over the file, and the folder
//   flushed so the new name survives a power cut. The file's mode is kept.
// - A store path that is a link is written through to its target; a link to nothing is refused.
// - A failed save is said once on standard error and in the log; saveFailed() tells the caller.
class FileKeyValueStore : public KeyValueStore {
public:
    // Longer lines are damaged lines; a larger file is read up to here and then kept as it is.
    static constexpr std::size_t kMaxLineBytes = 4096;
    static constexpr std::uintmax_t kMaxFileBytes = 64u << 20;

    FileKeyValueStore(std::filesystem::path path, Log& log);

    int getInt(const std::string& key) const override;
    bool hasKey(const std::string& key) const override;
    bool setInts(const Entries& entries) override;
    std::map<std::string, int> all() const override { return values_; }
    bool saveFailed() const override { return saveFailed_; }

    const std::filesystem::path& path() const { return path_; }
    // The file the saves replace: the path itself, or the target when the path is a link.
    const std::filesystem::path& target() const { return target_; }
    // Why saves are refused for this run; empty when they are not.
    const std::string& refusal() const { return refusal_; }

private:
    bool resolveTarget();
    void load();
    void readLines(int fd);
    void takeLine(std::string_view line, int lineNumber, bool overlong);
    static bool parseLine(std::string_view line, std::string& key, int& value);
    void refuse(const std::string& reason);
    void removeStaleTemporaryFiles() const;

    bool save();
    std::optional<std::string> keepOriginal();
    std::optional<std::string> writeAndReplace(const std::string& text);
    void reportFailure(const std::string& reason);
    std::string shown() const;

    std::filesystem::path path_;
    std::filesystem::path target_;
    Log& log_;
    std::map<std::string, int> values_;
    std::string refusal_;
    std::optional<mode_t> mode_;  // of the file as it was found
    int damagedLines_ = 0;
    bool originalKept_ = false;
    bool saveFailed_ = false;
    bool unsaved_ = false;  // the values hold changes that the last save failed to write
    unsigned tempSerial_ = 0;
    bool failureReported_ = false;
};
