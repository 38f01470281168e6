/*
 * Checks how daily wins are kept in a key-value store and how the streak follows from them. The
 * streak is worked out from the days marked as won, so it stays right for stores filled by hand or
 * merged from two copies, while SaveWin also writes it under keys of its own. Dates are passed in
 * throughout, so no result depends on the clock.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "daily/DailyRecord.h"
#include "level/SavedKeys.h"
#include "platform/CalendarDate.h"
#include "platform/MemoryKeyValueStore.h"

namespace {

// The text must be a valid date, since the parsed result is dereferenced directly.
CalendarDate day(const char* text) { return *CalendarDate::Parse(text); }

// A store holding a win on each of the days given.
MemoryKeyValueStore wonOn(const std::vector<const char*>& days) {
    MemoryKeyValueStore store;
    // Only the day's score key is written, not the streak keys, so a streak read from this store
    // can come only from the days themselves.
    for (const char* d : days) store.setInt(SavedKeys::DailyHighScore(day(d)), 1000);
    return store;
}

struct StreakCase {
    const char* name;
    std::vector<const char*> won;
    const char* today;
    int streak;
};

class DailyStreak : public testing::TestWithParam<StreakCase> {};

TEST_P(DailyStreak, CountsTheDaysWonInARowUpToTodayOrYesterday) {
    const MemoryKeyValueStore store = wonOn(GetParam().won);
    EXPECT_EQ(DailyRecord::Streak(store, day(GetParam().today)), GetParam().streak);
}

// Counting starts at today, or at yesterday if today is not won yet. With the 28th, 29th and 31st
// won and today the 1st, it starts at the 31st and stops at the missing 30th, giving 1. With only
// the 29th and 30th won, neither start is there and the streak is 0.
INSTANTIATE_TEST_SUITE_P(
    Days, DailyStreak,
    testing::Values(
        StreakCase{"nothing won", {}, "2026-11-01", 0}, StreakCase{"today only", {"2026-11-01"}, "2026-11-01", 1},
        // Today can still carry yesterday's streak on.
        StreakCase{"up to yesterday", {"2026-10-30", "2026-10-31"}, "2026-11-01", 2},
        StreakCase{"through today", {"2026-10-30", "2026-10-31", "2026-11-01"}, "2026-11-01", 3},
        StreakCase{"a day missed", {"2026-10-28", "2026-10-29", "2026-10-31"}, "2026-11-01", 1},
        StreakCase{"over with a day missed", {"2026-10-29", "2026-10-30"}, "2026-11-01", 0},
        StreakCase{
            "across a year and a leap day", {"2028-02-27", "2028-02-28", "2028-02-29", "2028-03-01"}, "2028-03-01", 4}),
    [](const testing::TestParamInfo<StreakCase>& info) {
        // Test names may hold only letters, digits and underscores, so "nothing won" becomes
        // "nothing_won". Names must stay different from each other after this change.
        std::string name = info.param.name;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST(DailyRecord, AWinKeepsTheBestOfTheDayAndTheStreakThroughIt) {
    MemoryKeyValueStore store = wonOn({"2026-10-30", "2026-10-31"});
    ASSERT_TRUE(DailyRecord::SaveWin(store, day("2026-11-01"), 5000, 2));
    EXPECT_EQ(DailyRecord::BestScore(store, day("2026-11-01")), 5000);
    EXPECT_EQ(DailyRecord::Stars(store, day("2026-11-01")), 2);
    // The store held no streak keys before this win, so the 3 is counted from the 30th, the 31st
    // and the new day.
    EXPECT_EQ(store.getInt(SavedKeys::DAILY_STREAK), 3);
    EXPECT_EQ(store.getInt(SavedKeys::DAILY_STREAK_DAY), day("2026-11-01").dayNumber());

    // A poorer replay of the same day lowers nothing; a better one raises each part on its own.
    ASSERT_TRUE(DailyRecord::SaveWin(store, day("2026-11-01"), 3000, 3));
    EXPECT_EQ(DailyRecord::BestScore(store, day("2026-11-01")), 5000);
    EXPECT_EQ(DailyRecord::Stars(store, day("2026-11-01")), 3);
    EXPECT_EQ(store.getInt(SavedKeys::DAILY_STREAK), 3) << "a day counts once";
}

// Winning is separate from scoring: a result of 0 points and 0 stars must still count for Won and
// for the streak.
TEST(DailyRecord, AWinWithoutPointsStillMarksTheDayWon) {
    MemoryKeyValueStore store;
    ASSERT_TRUE(DailyRecord::SaveWin(store, day("2026-11-01"), 0, 0));
    EXPECT_TRUE(DailyRecord::Won(store, day("2026-11-01")));
    EXPECT_EQ(DailyRecord::Streak(store, day("2026-11-01")), 1);
}

// Two copies of the game, each with days the other never saw: merged key by key as progress
// merges (the higher value wins), the streak is that of every day won on either copy, whatever
// either copy's own streak keys said.
TEST(DailyRecord, TheStreakOfTwoMergedCopiesIsTheStreakOfTheirDaysTogether) {
    MemoryKeyValueStore phone;
    MemoryKeyValueStore tablet;
    for (const char* d : {"2026-10-27", "2026-10-28", "2026-10-30"}) DailyRecord::SaveWin(phone, day(d), 900, 1);
    for (const char* d : {"2026-10-29", "2026-10-31"}) DailyRecord::SaveWin(tablet, day(d), 700, 2);
    // Seen from the 1st, the phone lacks the 31st and so has no streak, while the tablet has the
    // 31st but not the 30th and so has 1.
    ASSERT_EQ(DailyRecord::Streak(phone, day("2026-11-01")), 0);
    ASSERT_EQ(DailyRecord::Streak(tablet, day("2026-11-01")), 1);

    MemoryKeyValueStore merged;
    for (const MemoryKeyValueStore* copy : {&phone, &tablet})
        for (const auto& [key, value] : copy->all())
            if (SavedKeys::MeaningOf(key) == SavedKeyMeaning::Best)
                merged.setInt(key, std::max(merged.getInt(key), value));
    // Either copy's derived keys may come through; the streak does not read them.
    merged.setInt(SavedKeys::DAILY_STREAK, phone.getInt(SavedKeys::DAILY_STREAK));
    // The phone's last win, on the 30th, follows a day it did not win, so the streak it brings
    // along is not that of the merged days.
    merged.setInt(SavedKeys::DAILY_STREAK_DAY, phone.getInt(SavedKeys::DAILY_STREAK_DAY));

    // Together the copies hold the 27th to the 31st, five days in a row; the win on the 1st makes
    // six.
    EXPECT_EQ(DailyRecord::Streak(merged, day("2026-11-01")), 5);
    ASSERT_TRUE(DailyRecord::SaveWin(merged, day("2026-11-01"), 800, 1));
    EXPECT_EQ(merged.getInt(SavedKeys::DAILY_STREAK), 6) << "the next win writes the streak the days hold";
}

TEST(DailyRecord, TheStreakLineNamesTheDays) {
    EXPECT_EQ(DailyRecord::StreakLine(0), "Win today to start a streak");
    EXPECT_EQ(DailyRecord::StreakLine(1), "Streak: 1 day");
    EXPECT_EQ(DailyRecord::StreakLine(12), "Streak: 12 days in a row");
}

}  // namespace

namespace {

// Keeps the entries in memory as its base does but reports that saving failed, which separates
// what the run can read from what was stored.
class RefusingStore : public MemoryKeyValueStore {
public:
    bool setInts(const Entries& entries) override {
        MemoryKeyValueStore::setInts(entries);
        return false;
    }
};

// SaveWin must pass on the store's refusal as false, yet the score stays readable for the rest of
// the run.
TEST(DailyRecord, AWinTheStoreCouldNotSaveIsReportedAsSuch) {
    RefusingStore store;
    EXPECT_FALSE(DailyRecord::SaveWin(store, day("2026-11-01"), 5000, 2));
    EXPECT_EQ(DailyRecord::BestScore(store, day("2026-11-01")), 5000) << "the run keeps what it could not save";
}

}  // namespace
