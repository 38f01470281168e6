#pragma once

#include "platform/KeyValueStore.h"

// A store that lives as long as the run: for tests and for tools run without a store file.
class MemoryKeyValueStore : public KeyValueStore {
public:
    int getInt(const std::string& key) const override {
        auto it = values_.find(key);
        return it == values_.end() ? 0 : it->second;
    }
    bool hasKey(const std::string& key) const override { return values_.count(key) != 0; }
    void setInt(const std::string& key, int value) override { values_[key] = value; }
    std::map<std::string, int> all() const override { return values_; }

private:
    std::map<std::string, int> values_;
};
