#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/LevelSettings.h"

// One level whole, as the game plays it: what a row of each settings table and a grid file say,
// with score values as the game uses them (no file scaling). Levels made on the device (the day's
// puzzle) are held this way; `Text` writes every value, so two builds can be compared byte for byte.
struct LevelDefinition {
    static constexpr int kRows = 8;
    static constexpr int kCols = 6;
    static constexpr int kObjectives = 9;

    int limitType = MoveLimit;
    int limitCount = 0;  // as listed: the game adds its allowance
    std::array<int, 3> starScores{};
    int colourCount = LevelSettings::kDefaultColourCount;
    std::array<int, kObjectives> objectives{};  // by resource id
    std::vector<std::vector<int>> grid = std::vector<std::vector<int>>(kRows, std::vector<int>(kCols, 0));

    // The row as GlobalData::LevelSetting1 holds it: limit type and count, star scores, colours.
    std::vector<int> SettingsRow() const;
    std::vector<int> ObjectiveRow() const { return {objectives.begin(), objectives.end()}; }
    int& code(int row, int col) { return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }
    int code(int row, int col) const { return grid[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)]; }

    // "limit T N", "stars A B C", "colours N", "objectives ..." and the eight grid rows, one a line.
    std::string Text() const;
};
