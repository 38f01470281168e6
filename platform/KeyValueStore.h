#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

// Persistent integers by string key. A key that was never written reads 0.
class KeyValueStore {
public:
    using Entries = std::vector<std::pair<std::string, int>>;

    virtual ~KeyValueStore() = default;
    virtual int getInt(const std::string& key) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    void setInt(const std::string& key, int value) { setInts({{key, value}}); }
    // Writes the entries as one step: after a crash either all of them are saved or none is.
    // False when they could not be saved; the run keeps them all the same.
    virtual bool setInts(const Entries& entries) = 0;
    // Every key and value, in key order.
    virtual std::map<std::string, int> all() const = 0;
    // True once a save of this run has failed or was refused.
    virtual bool saveFailed() const { return false; }
};
