#pragma once

#include <string>
#include <string_view>

// Every key the game saves in the device's store, in one table, with what its value means. The
// meaning decides how two copies of the game that saved different values are reconciled.
enum class SavedKeyMeaning {
    Unknown,  // not one of ours: kept as it stands
    Best,     // progress: the higher value wins (best score, best stars)
    Unlock,   // progress: once set to 1 it stays set (an unlocked level)
    Flag,     // a one-way flag: once set it stays set (rated, a hint shown)
    Setting,  // a setting: the copy that changed it last wins (sound, last level visited)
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

    static std::string LevelHighScore(int level);
    static std::string LevelStar(int level);
    static std::string LevelUnlocked(int level);

    static SavedKeyMeaning MeaningOf(std::string_view key);
};
