#pragma once

#include <filesystem>

#include "platform/KeyValueStore.h"

class Log;

// A store kept in a text file, one "key<TAB>value" line per key. Every write replaces the file
// atomically (temporary file, flush, rename), so a crash never leaves it half-written. On load a
// damaged line is skipped with a log line; the rest of the file still counts.
class FileKeyValueStore : public KeyValueStore {
public:
    FileKeyValueStore(std::filesystem::path path, Log& log);

    int getInt(const std::string& key) const override;
    bool hasKey(const std::string& key) const override;
    void setInt(const std::string& key, int value) override;
    std::map<std::string, int> all() const override { return values_; }
    const std::filesystem::path& path() const { return path_; }

private:
    void load();
    void save() const;
    static bool parseLine(const std::string& line, std::string& key, int& value);

    std::filesystem::path path_;
    Log& log_;
    std::map<std::string, int> values_;
};
