#pragma once

#include <string>
#include <string_view>

class CalendarDate;

// Every key the game saves in the device's store, in one table, with what its value means. The
// meaning decides how two copies of the game that saved different values are reconciled.
enum class SavedKeyMeaning {
    Unknown,  // not one of ours: kept as it stands
    Best,     // progress: the higher value wins (best score, best stars)
    Unlock,   // progress: once set to 1 it stays set (an unlocked level)
    Flag,     // a one-way flag: once set it stays set (rated, a hint shown)
    Setting,  // a setting: the copy that changed it last wins (sound, last level visited)
    // Worked out from other keys and worked out again each time it is read (the daily streak,
    // from the days won): a merge may keep either copy's value, since the game counts it anew
    // from the merged keys it comes from.
    Derived,
};

class SavedKeys {
public:
    // Per level, followed by the level number.
    static constexpr const char* LEVEL_HIGH_SCORE = "LevelHighScore-";
    static constexpr const char* LEVEL_STAR = "LevelStar-";
    static constexpr const char* LEVEL_UNLOCKED = "LevelUnlocked-";
    // Whole-game keys.
    static constexpr const char* RATED = "Rated";
    static constexpr const char* LAST_VISITED_LEVEL = "LastVisitedLevel";
    static constexpr const char* AUDIO_ENABLE = "AudioEnable";
    static constexpr const char* FIRST_HINT_SHOWN = "FirstHintShown";
    // Per day of the daily puzzle, followed by the day as YYYY-MM-DD: the best winning score and
    // the best stars of that day's puzzle. Only a win writes them, so a day with a score was won.
    static constexpr const char* DAILY_HIGH_SCORE = "DailyHighScore-";
    static constexpr const char* DAILY_STAR = "DailyStar-";
    // The days won in a row up to the last day won, and that day (days since 1970-01-01).
    static constexpr const char* DAILY_STREAK = "DailyStreak";
    static constexpr const char* DAILY_STREAK_DAY = "DailyStreakDay";

    static std::string LevelHighScore(int level);
    static std::string LevelStar(int level);
    static std::string LevelUnlocked(int level);
    static std::string DailyHighScore(const CalendarDate& day);
    static std::string DailyStar(const CalendarDate& day);

    static SavedKeyMeaning MeaningOf(std::string_view key);
};
