/*
 * Checks how GlobalData scales scores, loads its two tab-separated level tables and returns to its
 * starting state. That state is static and so outlives a single test, and a load is skipped once
 * the data is there. The tests therefore write their tables first, then load them and inspect the
 * resulting maps.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "support/DataFolderTest.h"

namespace {

class GlobalDataTest : public DataFolderTest {};

}  // namespace

TEST(GlobalDataScale, ScoresAreScaledAsFloatsAndTruncatedTowardZero) {
    // Scaling multiplies by 0.8 and cuts the fraction: 7 gives 5.6 and reads 5, and -7 gives -5.6
    // and reads -5, where rounding down would give -6.
    const std::vector<std::pair<int, int>> cases = {{1000, 800}, {2345, 1876}, {7, 5}, {1, 0},
                                                    {-1, 0},     {-7, -5},     {0, 0}};
    for (const auto& [value, scaled] : cases) EXPECT_EQ(GlobalData::ScaleScore(value), scaled) << value;
}

TEST_F(GlobalDataTest, RowsBecomeLevelsByPositionWithScoresScaled) {
    // The first column does not number the levels: the rows that begin with 7 and 99 become levels
    // 1 and 2. The blank line between them takes no number either, and both kinds of line ending
    // are accepted.
    write("LevelSetting1", "7\t0\t25\t1000\t2000\t3000\t4\r\n\r\n99\t1\t60\t2345\t7\t1\t5\r\n");
    write("LevelSetting2", "1\t10\t0\t0\t0\t0\t2345\t0\t3\t0\n\n\n2\t0\t0\t5\t0\t0\tx\t2\t0\t7\n");
    GlobalData::LoadLevelData(engine());

    EXPECT_TRUE(GlobalData::DataLoaded);
    ASSERT_EQ(GlobalData::LevelSetting1.size(), 2u);
    EXPECT_EQ(GlobalData::LevelSetting1.at(1), (std::vector<int>{0, 25, 800, 1600, 2400, 4}));
    EXPECT_EQ(GlobalData::LevelSetting1.at(2), (std::vector<int>{1, 60, 1876, 5, 0, 5}));
    ASSERT_EQ(GlobalData::LevelSetting2.size(), 2u);
    // Among the amounts only the one at index 5, the score, is scaled, from 2345 to 1876; the 10
    // and the 3 stay as written.
    EXPECT_EQ(GlobalData::LevelSetting2.at(1), (std::vector<int>{10, 0, 0, 0, 0, 1876, 0, 3, 0}));
    // A score field that is not a number reads -1, which scaling turns into 0.
    EXPECT_EQ(GlobalData::LevelSetting2.at(2), (std::vector<int>{0, 0, 5, 0, 0, 0, 2, 0, 7}));
    EXPECT_EQ(GlobalData::LevelSetting1.count(3), 0u);
    EXPECT_TRUE(engine().log().lines().empty());
}

TEST_F(GlobalDataTest, SecondLoadReadsNothing) {
    write("LevelSetting1", "0\t0\t20\t100\t200\t300\t3\n");
    write("LevelSetting2", "0\t1\t1\t1\t1\t1\t0\t0\t0\t0\n");
    GlobalData::LoadLevelData(engine());
    // Copies, to compare after the files have changed. If the second call read the table again,
    // level 1 would differ and a level 2 would appear.
    const auto first1 = GlobalData::LevelSetting1;
    const auto first2 = GlobalData::LevelSetting2;

    write("LevelSetting1", "0\t1\t99\t100\t200\t300\t5\n0\t1\t99\t100\t200\t300\t5\n");
    std::filesystem::remove(folder() / "LevelSetting2.txt");
    GlobalData::LoadLevelData(engine());

    EXPECT_EQ(GlobalData::LevelSetting1, first1);
    EXPECT_EQ(GlobalData::LevelSetting2, first2);
    EXPECT_TRUE(engine().log().lines().empty());
}

TEST_F(GlobalDataTest, ResetReturnsToTheStartOfTheRun) {
    write("LevelSetting1", "0\t0\t20\t100\t200\t300\t3\n");
    write("LevelSetting2", "0\t1\t1\t1\t1\t1\t0\t0\t0\t0\n");
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
    GlobalData::LoadLevelData(engine());
    // Values unlike the starting ones give Reset something to undo.
    GlobalData::SetCurrentLevel(121);  // no range check
    GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL = 3;
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 121);

    GlobalData::Reset();
    EXPECT_FALSE(GlobalData::DataLoaded);
    EXPECT_TRUE(GlobalData::LevelSetting1.empty());
    EXPECT_TRUE(GlobalData::LevelSetting2.empty());
    EXPECT_EQ(GlobalData::GetCurrentLevel(), 1);
    EXPECT_EQ(GlobalData::COUNT_NUMBER_SHOW_INTERSTITIAL, 0);
}
