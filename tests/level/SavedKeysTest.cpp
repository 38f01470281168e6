/*
 * Checks the names under which progress is saved and the meaning that SavedKeys reads back from a
 * name. The builders make keys from a level number or a day, and MeaningOf sorts a key by its full
 * text. The parameterised test feeds built keys back into MeaningOf, so the two sides have to
 * agree on the format.
 */
#include <gtest/gtest.h>

#include <string>

#include "level/SavedKeys.h"
#include "platform/CalendarDate.h"

namespace {

// One key with the meaning expected of it; each case runs as a test of its own.
struct MeaningCase {
    std::string key;
    SavedKeyMeaning meaning;
};

class SavedKeyMeaningTest : public testing::TestWithParam<MeaningCase> {};

TEST_P(SavedKeyMeaningTest, EachKeyIsKnownByWhatItsValueMeans) {
    EXPECT_EQ(SavedKeys::MeaningOf(GetParam().key), GetParam().meaning) << GetParam().key;
}

// Whole keys count, not beginnings: "DailyStreakDay" is Derived, while "DailyStreakDays" is
// Unknown. 2024-02-29 is accepted because 2024 is a leap year.
INSTANTIATE_TEST_SUITE_P(
    Keys, SavedKeyMeaningTest,
    testing::Values(
        MeaningCase{SavedKeys::LevelHighScore(1), SavedKeyMeaning::Best},
        MeaningCase{SavedKeys::LevelStar(120), SavedKeyMeaning::Best},
        MeaningCase{SavedKeys::LevelUnlocked(2), SavedKeyMeaning::Unlock}, MeaningCase{"Rated", SavedKeyMeaning::Flag},
        MeaningCase{"FirstHintShown", SavedKeyMeaning::Flag}, MeaningCase{"AudioEnable", SavedKeyMeaning::Setting},
        MeaningCase{"LastVisitedLevel", SavedKeyMeaning::Setting},
        MeaningCase{"DailyHighScore-2026-11-01", SavedKeyMeaning::Best},
        MeaningCase{"DailyStar-2024-02-29", SavedKeyMeaning::Best},
        MeaningCase{"DailyStreak", SavedKeyMeaning::Derived}, MeaningCase{"DailyStreakDay", SavedKeyMeaning::Derived},
        // A day that does not exist, or written otherwise, is not ours.
        MeaningCase{"DailyStar-2026-02-29", SavedKeyMeaning::Unknown},
        MeaningCase{"DailyStar-20261101", SavedKeyMeaning::Unknown},
        MeaningCase{"DailyStreakDays", SavedKeyMeaning::Unknown},
        // Near misses are not ours: a prefix without a number, a number with a sign or
        // a leading zero, another case.
        MeaningCase{"LevelStar-", SavedKeyMeaning::Unknown}, MeaningCase{"LevelStar--3", SavedKeyMeaning::Unknown},
        MeaningCase{"LevelStar-07", SavedKeyMeaning::Unknown}, MeaningCase{"LevelStar-7x", SavedKeyMeaning::Unknown},
        MeaningCase{"rated", SavedKeyMeaning::Unknown}, MeaningCase{"", SavedKeyMeaning::Unknown}));

// The day is written with dashes and two-digit months and days, the same form that Parse reads.
TEST(SavedKeys, PerDayKeysAreThePrefixAndTheDay) {
    const auto day = *CalendarDate::Parse("2026-11-01");
    EXPECT_EQ(SavedKeys::DailyHighScore(day), "DailyHighScore-2026-11-01");
    EXPECT_EQ(SavedKeys::DailyStar(day), "DailyStar-2026-11-01");
}

// The level number is written without padding, which fits the rule above that "LevelStar-07" is
// not a known key.
TEST(SavedKeys, PerLevelKeysAreThePrefixAndTheNumber) {
    EXPECT_EQ(SavedKeys::LevelHighScore(7), "LevelHighScore-7");
    EXPECT_EQ(SavedKeys::LevelStar(7), "LevelStar-7");
    EXPECT_EQ(SavedKeys::LevelUnlocked(8), "LevelUnlocked-8");
}

}  // namespace
