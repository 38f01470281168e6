#pragma once

#include <string>
#include <vector>

// Builds one JSON object as a line of text, keys in the order they are added, in the form
// {"key": value, "other": [1, 2]}.
class JsonObject {
public:
    JsonObject& add(const std::string& key, int value);
    JsonObject& add(const std::string& key, bool value);
    JsonObject& add(const std::string& key, const std::string& value);
    JsonObject& add(const std::string& key, const char* value) { return add(key, std::string(value)); }
    JsonObject& add(const std::string& key, double value);
    JsonObject& add(const std::string& key, const std::vector<int>& values);
    JsonObject& add(const std::string& key, const std::vector<std::string>& values);
    // A value already written as JSON (a nested object or array).
    JsonObject& addRaw(const std::string& key, const std::string& json);
    std::string str() const { return "{" + body_ + "}"; }

    static std::string quote(const std::string& text);
    static std::string array(const std::vector<int>& values);
    static std::string array(const std::vector<std::string>& values);

private:
    JsonObject& field(const std::string& key, const std::string& json);
    std::string body_;
};
