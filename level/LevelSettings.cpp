/*
 * Copies a level's stored row into named fields, with defaults for the columns the row lacks.
 */
#include "level/LevelSettings.h"

#include "level/GlobalData.h"

namespace {

// Only the upper end is checked, so index must not be negative.
int column(const std::vector<int>& row, int index, int missing) {
    return index < static_cast<int>(row.size()) ? row[static_cast<std::size_t>(index)] : missing;
}

}  // namespace

LevelSettings::LevelSettings(const std::vector<int>& row)
    : limitType_(column(row, LimitTypeColumn, MoveLimit)),
      limitCount_(column(row, LimitCountColumn, 0)),
      colourCount_(column(row, ColourCountColumn, kDefaultColourCount)) {
    // Ranks 1 to 3 come from columns 2 to 4 and go to slots 0 to 2; a row of four values leaves
    // rank 3 at 0.
    for (int rank = 1; rank <= 3; ++rank)
        starScores_[static_cast<std::size_t>(rank - 1)] = column(row, FirstStarColumn + rank - 1, 0);
}

std::optional<LevelSettings> LevelSettings::Of(int level) {
    const auto found = GlobalData::LevelSetting1.find(level);
    if (found == GlobalData::LevelSetting1.end()) return std::nullopt;
    return LevelSettings(found->second);
}
