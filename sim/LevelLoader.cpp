#include "sim/LevelLoader.h"

#include <filesystem>
#include <vector>

#include "daily/DailyLevels.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/TextEscape.h"
#include "sim/SimOptions.h"

namespace {

std::optional<std::string> checkFiles(Engine& engine, const std::vector<std::string>& names) {
    const auto& folder = engine.resources().folder();
    if (!std::filesystem::is_directory(folder)) return "no data folder: " + folder.string();
    for (const std::string& name : names) {
        std::string problem;
        if (engine.resources().loadText(name, &problem)) continue;
        const std::string file = TextEscape::Printable((folder / (name + ".txt")).string());
        if (problem == "missing") return "missing file: " + file;
        std::string message = "cannot read " + file;
        message += ": ";
        message += problem;
        return message;
    }
    return std::nullopt;
}

}  // namespace

std::optional<std::string> loadLevelSettings(Engine& engine, int level) {
    const std::string grid = "MapData/LevelData-" + std::to_string(level);
    if (auto problem = checkFiles(engine, {"LevelSetting1", "LevelSetting2", grid})) return problem;
    GlobalData::Reset();
    GlobalData::LoadLevelData(engine);
    if (!GlobalData::LevelSetting1.count(level) || !GlobalData::LevelSetting2.count(level))
        return "no settings for level " + std::to_string(level);
    GlobalData::SetCurrentLevel(level);
    return std::nullopt;
}

std::optional<std::string> loadDailyPuzzle(Engine& engine, const CalendarDate& day) {
    if (auto problem = checkFiles(engine, {"LevelSetting1", "LevelSetting2"})) return problem;
    GlobalData::Reset();
    GlobalData::LoadLevelData(engine);
    DailyLevels::Install(day);
    GlobalData::SetCurrentLevel(GlobalData::DAILY_LEVEL);
    return std::nullopt;
}

std::optional<std::string> loadWhatToPlay(Engine& engine, const SimOptions& options) {
    return options.daily ? loadDailyPuzzle(engine, *options.daily) : loadLevelSettings(engine, options.level);
}
