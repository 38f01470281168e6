#include "level/GlobalData.h"

#include "level/MonsterType.h"
#include "level/MyUtilities.h"
#include "platform/RunWideStatics.h"

namespace {
constexpr int kSetting1FileWidth = 7;
constexpr int kSetting2FileWidth = 10;
[[maybe_unused]] const bool kResetWithTheRun = RunWideStatics::Add(&GlobalData::Reset);
}  // namespace

std::map<int, std::vector<int>> GlobalData::LevelSetting1;
std::map<int, std::vector<int>> GlobalData::LevelSetting2;
bool GlobalData::DataLoaded = false;
int GlobalData::Level = 1;
int GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 0;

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
    for (std::size_t r = 0; r < table1.size(); ++r) LevelSetting1[static_cast<int>(r) + 1] = limitAndStars(table1[r]);
    const auto table2 = MyUtilities::ParseFile(engine, "LevelSetting2", kSetting2FileWidth);
    for (std::size_t r = 0; r < table2.size(); ++r) LevelSetting2[static_cast<int>(r) + 1] = objectives(table2[r]);
    DataLoaded = true;
}

int GlobalData::GetCurrentLevel() { return Level; }

void GlobalData::SetCurrentLevel(int lvl) { Level = lvl; }

void GlobalData::Reset() {
    LevelSetting1.clear();
    LevelSetting2.clear();
    DataLoaded = false;
    Level = 1;
    COUNT_NUMBER_SHOW_INTERSTITIAL = 0;
}
