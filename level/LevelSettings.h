#pragma once

#include <array>
#include <optional>
#include <vector>

// How a level is limited: by moves or by seconds. Stored as GameStat::LimitType.
enum LimitKind { MoveLimit = 0, TimeLimit = 1 };

// One level's row of the first settings table, by name: limit, star scores and colour count.
// Read-only; built from the stored row, whose columns are named below.
class LevelSettings {
public:
    enum Column {
        LimitTypeColumn = 0,
        LimitCountColumn = 1,
        FirstStarColumn = 2,
        ColourCountColumn = 5,
        ColumnCount = 6
    };
    static constexpr int kDefaultColourCount = 5;

    // Missing columns read 0, the colour count 5.
    explicit LevelSettings(const std::vector<int>& row);
    // Empty when the level has no row.
    static std::optional<LevelSettings> Of(int level);

    int limitType() const { return limitType_; }
    int limitCount() const { return limitCount_; }
    // The score for `rank` stars, 1 to 3.
    int starScore(int rank) const { return starScores_[static_cast<std::size_t>(rank - 1)]; }
    int colourCount() const { return colourCount_; }

private:
    int limitType_ = MoveLimit;
    int limitCount_ = 0;
    std::array<int, 3> starScores_{};
    int colourCount_ = kDefaultColourCount;
};
