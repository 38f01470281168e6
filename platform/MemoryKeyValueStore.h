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
    bool setInts(const Entries& entries) override {
        for (const auto& [key, value] : entries) values_[key] = value;
        return true;
    }
    std::map<std::string, int> all() const override { return values_; }

private:
    std::map<std::string, int> values_;
};
