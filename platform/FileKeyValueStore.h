#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include <sys/types.h>

#include "platform/KeyValueStore.h"
#include "platform/StoreFileReader.h"

class Log;
class StoreMergeRule;

// A store kept in a text file, one "key<TAB>value" line per key.
//
// Saved progress must never be lost, so:
// - Only a file that does not exist is a first run. A file that exists but cannot be read, fails
//   part-way, or is not a store at all (not one of its lines is a store line), is never written
//   over: the run goes on with what was read, says so once, and its saves are refused (and
//   reported as failed).
// - A damaged line is skipped with a log line; before the first save over such a file, the
//   original is kept beside it as "<name>.bak" (or ".bak.2", ...), so nothing is dropped.
// - Two copies of the game may run on one store. A save takes an exclusive lock ("<name>.lock"
//   beside the file), reads the file again and merges in what another copy saved since this one
//   last read or wrote it, key by key with the merge rule, then writes. No save drops a key that
//   another copy saved.
// - Every save replaces the file atomically: a fresh temporary file in the same folder (created
//   exclusively, never through a link), written, flushed, renamed over the file, and the folder
//   flushed so the new name survives a power cut. The file's mode is kept.
// - A store path that is a link is written through to its target; a link to nothing is refused.
// - A failed save is said once on standard error and in the log; saveFailed() tells the caller.
class FileKeyValueStore : public KeyValueStore {
public:
    static constexpr std::size_t kMaxLineBytes = StoreFileReader::kMaxLineBytes;
    static constexpr std::uintmax_t kMaxFileBytes = StoreFileReader::kMaxFileBytes;

    // Without a rule, a key this copy changed keeps its value and any other takes the file's.
    // The rule must outlive the store.
    FileKeyValueStore(std::filesystem::path path, Log& log, const StoreMergeRule* rule = nullptr);

    int getInt(const std::string& key) const override;
    bool hasKey(const std::string& key) const override;
    bool setInts(const Entries& entries) override;
    std::map<std::string, int> all() const override { return values_; }
    bool saveFailed() const override { return saveFailed_; }

    // Merges in a copy of the store that was saved elsewhere (another browser tab's, say), given
    // the shared copy this one last knew (`shared`, missing for none), then saves. False when
    // either cannot be read or the save fails.
    bool mergeCopy(const std::filesystem::path& other, const std::filesystem::path& shared);

    const std::filesystem::path& path() const { return path_; }
    // The file the saves replace: the path itself, or the target when the path is a link.
    const std::filesystem::path& target() const { return target_; }
    // Why saves are refused for this run; empty when they are not.
    const std::string& refusal() const { return refusal_; }

private:
    bool resolveTarget();
    void load();
    void logDamage(const StoreFileReader::Content& content) const;
    void refuse(const std::string& reason);
    void removeStaleTemporaryFiles() const;

    bool save();
    std::optional<std::string> takeInOtherSaves();
    void mergeIn(const std::map<std::string, int>& theirs, const std::map<std::string, int>& shared);
    std::optional<std::string> keepOriginal();
    std::optional<std::string> writeAndReplace(const std::string& text);
    void reportFailure(const std::string& reason);
    std::string shown() const;

    std::filesystem::path path_;
    std::filesystem::path target_;
    Log& log_;
    const StoreMergeRule* rule_;
    std::map<std::string, int> values_;
    // The file's values as this copy last read or wrote them: what changed since is another's.
    std::map<std::string, int> shared_;
    std::string refusal_;
    std::optional<mode_t> mode_;  // of the file as it was found
    bool saveFailed_ = false;
    bool unsaved_ = false;  // the values hold changes that the last save failed to write
    unsigned tempSerial_ = 0;
    bool failureReported_ = false;
};
