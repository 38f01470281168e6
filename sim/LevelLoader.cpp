/*
 * Checks that a level's files can be read, then loads the tables and makes the level current. A
 * returned text is the problem, and nullopt means the level is ready.
 */
#include "sim/LevelLoader.h"

#include <filesystem>

#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/TextEscape.h"

std::optional<std::string> loadLevelSettings(Engine& engine, int level) {
    const auto& folder = engine.resources().folder();
    if (!std::filesystem::is_directory(folder)) return "no data folder: " + folder.string();
    const std::string grid = "MapData/LevelData-" + std::to_string(level);
    // The files are tried before the tables are touched, so an unreadable one leaves the level
    // data as it was.
    for (const std::string& name : {std::string("LevelSetting1"), std::string("LevelSetting2"), grid}) {
        std::string problem;
        if (engine.resources().loadText(name, &problem)) continue;
        const std::string file = TextEscape::Printable((folder / (name + ".txt")).string());
        if (problem == "missing") return "missing file: " + file;
        std::string message = "cannot read " + file;
        message += ": ";
        message += problem;
        return message;
    }
    // Clears what an earlier load left before reading again.
    GlobalData::Reset();
    GlobalData::LoadLevelData(engine);
    if (!GlobalData::LevelSetting1.count(level) || !GlobalData::LevelSetting2.count(level))
        return "no settings for level " + std::to_string(level);
    // Set last, so a level without settings never becomes current.
    GlobalData::SetCurrentLevel(level);
    return std::nullopt;
}
