#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Text resources by path without extension ("LevelSetting1", "MapData/LevelData-7"), read from
// the data folder as the path plus ".txt". Paths that would leave the folder are refused.
class Resources {
public:
    explicit Resources(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {}
    std::optional<std::string> loadText(const std::string& path) const;
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::filesystem::path folder_;
};
