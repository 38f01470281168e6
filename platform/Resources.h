#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// Text resources by path without extension ("LevelSetting1", "MapData/LevelData-7"), read from
// the data folder as the path plus ".txt". Paths that would leave the folder are refused, and so
// are things that are not regular files (a folder, a device) and files above kMaxTextBytes.
class Resources {
public:
    static constexpr std::size_t kMaxTextBytes = 1u << 20;

    explicit Resources(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
    // Empty when the resource cannot be read; `problem`, when given, then says why.
    std::optional<std::string> loadText(const std::string& path, std::string* problem = nullptr) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
