#include "level/SavedKeys.h"

#include <array>
#include <utility>

namespace {

struct KeyRow {
    std::string_view key;
    bool perLevel;
    SavedKeyMeaning meaning;
};

constexpr std::array kTable{
    KeyRow{SavedKeys::LEVEL_HIGH_SCORE, true, SavedKeyMeaning::Best},
    KeyRow{SavedKeys::LEVEL_STAR, true, SavedKeyMeaning::Best},
    KeyRow{SavedKeys::LEVEL_UNLOCKED, true, SavedKeyMeaning::Unlock},
    KeyRow{SavedKeys::RATED, false, SavedKeyMeaning::Flag},
    KeyRow{SavedKeys::FIRST_HINT_SHOWN, false, SavedKeyMeaning::Flag},
    KeyRow{SavedKeys::LAST_VISITED_LEVEL, false, SavedKeyMeaning::Setting},
    KeyRow{SavedKeys::AUDIO_ENABLE, false, SavedKeyMeaning::Setting},
};

bool isLevelNumber(std::string_view digits) {
    if (digits.empty() || digits.size() > 4 || digits.front() == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string withLevel(std::string_view prefix, int level) { return std::string(prefix) + std::to_string(level); }

}  // namespace

std::string SavedKeys::LevelHighScore(int level) { return withLevel(LEVEL_HIGH_SCORE, level); }
std::string SavedKeys::LevelStar(int level) { return withLevel(LEVEL_STAR, level); }
std::string SavedKeys::LevelUnlocked(int level) { return withLevel(LEVEL_UNLOCKED, level); }

SavedKeyMeaning SavedKeys::MeaningOf(std::string_view key) {
    for (const KeyRow& row : kTable) {
        if (!row.perLevel && key == row.key) return row.meaning;
        if (row.perLevel && key.starts_with(row.key) && isLevelNumber(key.substr(row.key.size()))) return row.meaning;
    }
    return SavedKeyMeaning::Unknown;
}
