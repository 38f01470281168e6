#pragma once

#include <map>
#include <string>
#include <vector>

#include "level/LevelDefinition.h"

class Engine;
class Log;

// The settings of every level and the current level, for the whole run. A level without a row in
// a table has no entry in its map: callers check count() before reading.
class GlobalData {
public:
    static std::map<int, std::vector<int>> LevelSetting1;
    static std::map<int, std::vector<int>> LevelSetting2;
    static bool DataLoaded;
    static int Level;
    static int COUNT_NUMBER_SHOW_INTERSTITIAL;
    static constexpr float SCORE_REQUIRED_MULTIPLIER_PERCENT = 0.8f;
    // The number under which the day's puzzle is played; no file level has it.
    static constexpr int DAILY_LEVEL = 0;

    // A level made on the device rather than read from the files: its rows join the tables, its
    // grid replaces the grid file, and the HUD shows its caption and name ("Daily", "Nov 1").
    struct InstalledLevel {
        LevelDefinition definition;
        std::string caption;
        std::string name;
    };
    static std::map<int, InstalledLevel> InstalledLevels;

    // Reads "LevelSetting1" and "LevelSetting2" once per run.
    static void LoadLevelData(Engine& engine);
    // The same from tables already parsed (7 and 10 columns), with the same checks and log lines.
    static void LoadTables(Log& log, const std::vector<std::vector<int>>& table1,
                           const std::vector<std::vector<int>>& table2);
    static void InstallLevel(int level, const InstalledLevel& installed);
    static const InstalledLevel* Installed(int level);
    // "Level" and the number, or an installed level's own caption and name.
    static std::string CaptionOf(int level);
    static std::string NameOf(int level);
    static int GetCurrentLevel();
    static void SetCurrentLevel(int lvl);
    // A score value of the tables as the game uses it: float times 0.8, truncated toward zero.
    static int ScaleScore(int value);
    // Back to the state at program start.
    static void Reset();

private:
    static std::vector<int> limitAndStars(const std::vector<int>& row);
    static std::vector<int> objectives(const std::vector<int>& row);
};
