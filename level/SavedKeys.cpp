/*
 * Builds the names of saved keys and tells from a name what its value means. The builders append a
 * level number or a day to a fixed prefix; MeaningOf goes the other way, looking for a table row
 * whose prefix and suffix both fit. A key saved under a new name needs a row in the table, or it
 * reads as Unknown and is merged as such.
 */
#include "level/SavedKeys.h"

#include <array>
#include <utility>

#include "platform/CalendarDate.h"

namespace {

// What follows a key's prefix: nothing, a level number, or a day.
enum class Suffix { None, Level, Day };

// One kind of key: its fixed beginning, the form of what must follow, and the meaning shared by
// the keys that fit.
struct KeyRow {
    std::string_view key;
    Suffix suffix;
    SavedKeyMeaning meaning;
};

constexpr std::array kTable{
    KeyRow{SavedKeys::LEVEL_HIGH_SCORE, Suffix::Level, SavedKeyMeaning::Best},
    KeyRow{SavedKeys::LEVEL_STAR, Suffix::Level, SavedKeyMeaning::Best},
    KeyRow{SavedKeys::LEVEL_UNLOCKED, Suffix::Level, SavedKeyMeaning::Unlock},
    KeyRow{SavedKeys::RATED, Suffix::None, SavedKeyMeaning::Flag},
    KeyRow{SavedKeys::FIRST_HINT_SHOWN, Suffix::None, SavedKeyMeaning::Flag},
    KeyRow{SavedKeys::LAST_VISITED_LEVEL, Suffix::None, SavedKeyMeaning::Setting},
    KeyRow{SavedKeys::AUDIO_ENABLE, Suffix::None, SavedKeyMeaning::Setting},
    KeyRow{SavedKeys::DAILY_HIGH_SCORE, Suffix::Day, SavedKeyMeaning::Best},
    KeyRow{SavedKeys::DAILY_STAR, Suffix::Day, SavedKeyMeaning::Best},
    // The streak is the run of days won, which the per-day scores hold (higher wins, so a day
    // won on either copy stays won): counted again from them, it is the streak of both copies.
    KeyRow{SavedKeys::DAILY_STREAK, Suffix::None, SavedKeyMeaning::Derived},
    KeyRow{SavedKeys::DAILY_STREAK_DAY, Suffix::None, SavedKeyMeaning::Derived},
};

bool isLevelNumber(std::string_view digits) {
    // Accepts 1 to 9999 written without leading zeros, as std::to_string writes them, so
    // "LevelStar-07" is not a known key.
    if (digits.empty() || digits.size() > 4 || digits.front() == '0') return false;
    for (char c : digits)
        if (c < '0' || c > '9') return false;
    return true;
}

// The level is not checked here; a key built for 0 or for 10000 would read back as Unknown.
std::string withLevel(std::string_view prefix, int level) { return std::string(prefix) + std::to_string(level); }

bool suffixFits(Suffix suffix, std::string_view rest) {
    switch (suffix) {
    case Suffix::None:
        // Requiring an empty rest keeps "DailyStreakDay" from matching the "DailyStreak" row,
        // whose key it begins with; the search goes on to its own row.
        return rest.empty();
    case Suffix::Level:
        return isLevelNumber(rest);
    case Suffix::Day:
        return CalendarDate::Parse(rest).has_value();
    }
    return false;
}

}  // namespace

std::string SavedKeys::LevelHighScore(int level) { return withLevel(LEVEL_HIGH_SCORE, level); }
std::string SavedKeys::LevelStar(int level) { return withLevel(LEVEL_STAR, level); }
std::string SavedKeys::LevelUnlocked(int level) { return withLevel(LEVEL_UNLOCKED, level); }
std::string SavedKeys::DailyHighScore(const CalendarDate& day) { return DAILY_HIGH_SCORE + day.text(); }
std::string SavedKeys::DailyStar(const CalendarDate& day) { return DAILY_STAR + day.text(); }

SavedKeyMeaning SavedKeys::MeaningOf(std::string_view key) {
    // The first row that fits decides, and a matching prefix with the wrong suffix does not end
    // the search.
    for (const KeyRow& row : kTable)
        if (key.starts_with(row.key) && suffixFits(row.suffix, key.substr(row.key.size()))) return row.meaning;
    return SavedKeyMeaning::Unknown;
}
