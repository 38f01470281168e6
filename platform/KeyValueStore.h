#pragma once

#include <map>
#include <string>

// Persistent integers by string key. A key that was never written reads 0.
class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int getInt(const std::string& key) const = 0;
    virtual bool hasKey(const std::string& key) const = 0;
    virtual void setInt(const std::string& key, int value) = 0;
    // Every key and value, in key order.
    virtual std::map<std::string, int> all() const = 0;
};
