/*
 * Reads and writes daily scores, stars and the streak in a key-value store. A best score above 0
 * is what marks a day as won, and both Streak and SaveWin count back over those marks through
 * RunEndingOn. SaveWin passes its own day as `alsoWon`, because that day's score is not yet stored
 * when the run is counted.
 */
#include "daily/DailyRecord.h"

#include <algorithm>

#include "level/SavedKeys.h"
#include "platform/CalendarDate.h"
#include "platform/KeyValueStore.h"

int DailyRecord::BestScore(const KeyValueStore& store, const CalendarDate& day) {
    return store.getInt(SavedKeys::DailyHighScore(day));
}

int DailyRecord::Stars(const KeyValueStore& store, const CalendarDate& day) {
    return store.getInt(SavedKeys::DailyStar(day));
}

bool DailyRecord::Won(const KeyValueStore& store, const CalendarDate& day) { return BestScore(store, day) > 0; }

int DailyRecord::RunEndingOn(const KeyValueStore& store, const CalendarDate& last, const CalendarDate* alsoWon) {
    int run = 0;
    for (int back = 0; back < kLongestStreak; ++back) {
        const CalendarDate day = last.plusDays(-back);
        // The first day not won ends the count, so the run is 0 when `last` itself was not won.
        if (!(alsoWon && day == *alsoWon) && !Won(store, day)) break;
        ++run;
        if (day.dayNumber() == 0) break;  // the calendar's first day
    }
    return run;
}

int DailyRecord::Streak(const KeyValueStore& store, const CalendarDate& today) {
    return RunEndingOn(store, Won(store, today) ? today : today.plusDays(-1), nullptr);
}

bool DailyRecord::SaveWin(KeyValueStore& store, const CalendarDate& day, int score, int stars) {
    // Every win scores, but a day's mark of being won must never be 0.
    const int best = std::max({BestScore(store, day), score, 1});
    const int bestStars = std::max(Stars(store, day), stars);
    // The streak ends on the last day won: this one, or a later one already saved.
    const auto saved = CalendarDate::FromDayNumber(store.getInt(SavedKeys::DAILY_STREAK_DAY));
    // If the 7th is the saved day and still won, a win for the 5th keeps the 7th as the end; with
    // the 6th won too, the run now reaches back through the 5th.
    const CalendarDate last = saved && *saved > day && Won(store, *saved) ? *saved : day;
    return store.setInts({{SavedKeys::DailyHighScore(day), best},
                          {SavedKeys::DailyStar(day), bestStars},
                          {SavedKeys::DAILY_STREAK, RunEndingOn(store, last, &day)},
                          {SavedKeys::DAILY_STREAK_DAY, last.dayNumber()}});
}

std::string DailyRecord::StreakLine(int days) {
    if (days <= 0) return "Win today to start a streak";
    if (days == 1) return "Streak: 1 day";
    return "Streak: " + std::to_string(days) + " days in a row";
}
