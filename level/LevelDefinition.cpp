/*
 * Flattens a level into the settings row the tables hold and into text for comparison.
 */
#include "level/LevelDefinition.h"

// Column order matches GlobalData::limitAndStars; the scores go in unscaled.
std::vector<int> LevelDefinition::SettingsRow() const {
    return {limitType, limitCount, starScores[0], starScores[1], starScores[2], colourCount};
}

std::string LevelDefinition::Text() const {
    // Each value follows a space, so {0, 20} under "limit" gives "limit 0 20".
    auto line = [](const std::string& name, const auto& values) {
        std::string text = name;
        for (const int value : values) text += " " + std::to_string(value);
        return text + "\n";
    };
    std::string text = line("limit", std::array<int, 2>{limitType, limitCount});
    text += line("stars", starScores);
    text += line("colours", std::array<int, 1>{colourCount});
    text += line("objectives", objectives);
    for (const auto& row : grid) text += line("row", row);
    return text;
}
