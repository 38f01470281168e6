/*
 * Checks how LevelSettings reads a stored row by column, what it gives for columns a short row
 * lacks, and how it looks a level up in GlobalData.
 */
#include <gtest/gtest.h>

#include "level/GlobalData.h"
#include "level/LevelSettings.h"

TEST(LevelSettings, NamesTheColumnsOfTheStoredRow) {
    const LevelSettings settings({TimeLimit, 60, 800, 1600, 2400, 4});
    EXPECT_EQ(settings.limitType(), TimeLimit);
    EXPECT_EQ(settings.limitCount(), 60);
    // Stars are numbered from 1, so starScore(1) is the third column.
    EXPECT_EQ(settings.starScore(1), 800);
    EXPECT_EQ(settings.starScore(3), 2400);
    EXPECT_EQ(settings.colourCount(), 4);
}

TEST(LevelSettings, ShortRowsReadZeroAndFiveColours) {
    const LevelSettings settings({MoveLimit, 20});
    EXPECT_EQ(settings.starScore(2), 0);
    EXPECT_EQ(settings.colourCount(), LevelSettings::kDefaultColourCount);
}

TEST(LevelSettings, ALevelWithoutARowHasNoSettings) {
    // The table is static, so it is reset before and after to keep tests apart.
    GlobalData::Reset();
    GlobalData::LevelSetting1[3] = {MoveLimit, 25, 1, 2, 3, 5};
    EXPECT_FALSE(LevelSettings::Of(2).has_value());
    ASSERT_TRUE(LevelSettings::Of(3).has_value());
    EXPECT_EQ(LevelSettings::Of(3)->limitCount(), 25);
    GlobalData::Reset();
}
