#include "level/GlobalData.h"

#include <algorithm>
#include <string>

#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "level/MyUtilities.h"
#include "platform/Engine.h"
#include "platform/RunWideStatics.h"

namespace {
constexpr int kSetting1FileWidth = 7;
constexpr int kSetting2FileWidth = 10;
constexpr int kMoveLimit = 0;
constexpr int kTimeLimit = 1;
constexpr int kMaxColours = 5;
// The allowance (5 moves, 15 seconds at the start of play) less one unit.
constexpr int kLowestMoveLimit = -4;
constexpr int kLowestTimeLimit = -14;

// Rows are keyed by their place, so a lost or doubled row shifts every later level; the first
// column holds the level number in the shipped tables, which shows where that happened.
void checkRows(Log& log, const std::string& table, const std::vector<std::vector<int>>& rows) {
    if (rows.empty() || rows[0].empty() || rows[0][0] != 1) return;  // a table that does not number its rows
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (rows[r][0] == static_cast<int>(r) + 1) continue;
        log.write(table + " row " + std::to_string(r + 1) + " is numbered " + std::to_string(rows[r][0]) +
                  ": a row is missing or extra, and levels from " + std::to_string(r + 1) +
                  " on read the row at their place");
        return;
    }
}

// Values no level can be played with are brought into range, each with a log line.
void checkLimitAndColours(Log& log, int level, std::vector<int>& stored) {
    const std::string where = "Level " + std::to_string(level) + ": ";
    const int type = stored[0];
    int& limit = stored[1];
    int& colours = stored[5];
    if (type != kMoveLimit && type != kTimeLimit)
        log.write(where + "limit type " + std::to_string(type) +
                  " is neither moves (0) nor seconds (1): the level has no limit");
    // A listed limit may be below 0 as long as the allowance leaves something to play; below that
    // the level would start at or past its end, and never reach it.
    const int lowest = type == kTimeLimit ? kLowestTimeLimit : kLowestMoveLimit;
    if (limit < lowest) {
        log.write(where + "limit " + std::to_string(limit) + " is damaged data; the level gets only its allowance");
        limit = 0;
    } else if (limit > GameStat::MAX_LIMIT_COUNT) {
        log.write(where + "limit " + std::to_string(limit) + " is clamped to " +
                  std::to_string(GameStat::MAX_LIMIT_COUNT));
        limit = GameStat::MAX_LIMIT_COUNT;
    }
    if (colours < 1 || colours > kMaxColours) {
        const int clamped = std::clamp(colours, 1, kMaxColours);
        log.write(where + "colour count " + std::to_string(colours) + " is outside 1-" + std::to_string(kMaxColours) +
                  "; the level uses " + std::to_string(clamped));
        colours = clamped;
    }
}

}  // namespace

std::map<int, std::vector<int>> GlobalData::LevelSetting1;
std::map<int, std::vector<int>> GlobalData::LevelSetting2;
bool GlobalData::DataLoaded = false;
int GlobalData::Level = 1;
int GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
std::map<int, GlobalData::InstalledLevel> GlobalData::InstalledLevels;
namespace {
// After the tables it resets, so at exit it goes before them.
const RunWideStatics::Registration kResetWithTheRun(&GlobalData::Reset);
}  // namespace

int GlobalData::ScaleScore(int value) {
    return static_cast<int>(static_cast<float>(value) * SCORE_REQUIRED_MULTIPLIER_PERCENT);
}

// File columns: 0 unused, 1 limit type, 2 limit count, 3-5 star scores, 6 colour count.
std::vector<int> GlobalData::limitAndStars(const std::vector<int>& row) {
    return {row[1], row[2], ScaleScore(row[3]), ScaleScore(row[4]), ScaleScore(row[5]), row[6]};
}

// File columns: 0 unused, then one objective per resource id; the score objective is scaled.
std::vector<int> GlobalData::objectives(const std::vector<int>& row) {
    std::vector<int> stored(row.begin() + 1, row.end());
    stored[SCORE] = ScaleScore(stored[SCORE]);
    return stored;
}

void GlobalData::LoadLevelData(Engine& engine) {
    if (DataLoaded) return;
    const auto table1 = MyUtilities::ParseFile(engine, "LevelSetting1", kSetting1FileWidth);
    const auto table2 = MyUtilities::ParseFile(engine, "LevelSetting2", kSetting2FileWidth);
    LoadTables(engine.log(), table1, table2);
}

void GlobalData::LoadTables(Log& log, const std::vector<std::vector<int>>& table1,
                            const std::vector<std::vector<int>>& table2) {
    checkRows(log, "LevelSetting1", table1);
    for (std::size_t r = 0; r < table1.size(); ++r) {
        const int level = static_cast<int>(r) + 1;
        LevelSetting1[level] = limitAndStars(table1[r]);
        checkLimitAndColours(log, level, LevelSetting1[level]);
    }
    checkRows(log, "LevelSetting2", table2);
    for (std::size_t r = 0; r < table2.size(); ++r) LevelSetting2[static_cast<int>(r) + 1] = objectives(table2[r]);
    DataLoaded = true;
}

void GlobalData::InstallLevel(int level, const InstalledLevel& installed) {
    InstalledLevels[level] = installed;
    LevelSetting1[level] = installed.definition.SettingsRow();
    LevelSetting2[level] = installed.definition.ObjectiveRow();
}

const GlobalData::InstalledLevel* GlobalData::Installed(int level) {
    const auto found = InstalledLevels.find(level);
    return found == InstalledLevels.end() ? nullptr : &found->second;
}

std::string GlobalData::CaptionOf(int level) {
    const InstalledLevel* installed = Installed(level);
    return installed ? installed->caption : std::string("Level");
}

std::string GlobalData::NameOf(int level) {
    const InstalledLevel* installed = Installed(level);
    return installed ? installed->name : std::to_string(level);
}

int GlobalData::GetCurrentLevel() { return Level; }

void GlobalData::SetCurrentLevel(int lvl) { Level = lvl; }

void GlobalData::Reset() {
    LevelSetting1.clear();
    LevelSetting2.clear();
    InstalledLevels.clear();
    DataLoaded = false;
    Level = 1;
    COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
}
