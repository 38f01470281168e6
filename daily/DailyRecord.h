#pragma once

#include <string>

class CalendarDate;
class KeyValueStore;

// What the store keeps of the daily puzzles: per day the best winning score and stars, and the
// streak of days won in a row. The streak is counted from the days won, never trusted from its
// own keys, so two copies of the game whose saves were merged show the streak of both.
class DailyRecord {
public:
    // The longest run of days a streak counts back; a store cannot hold a longer one in practice.
    static constexpr int kLongestStreak = 100 * 366;

    static int BestScore(const KeyValueStore& store, const CalendarDate& day);
    static int Stars(const KeyValueStore& store, const CalendarDate& day);
    static bool Won(const KeyValueStore& store, const CalendarDate& day);

    // The days won in a row up to today. A streak whose last win was yesterday still stands:
    // today can yet carry it on.
    static int Streak(const KeyValueStore& store, const CalendarDate& today);

    // A win of that day's puzzle, in one write: its best score and stars (the higher of old and
    // new) and the streak through the last day won. False when the store could not save it.
    static bool SaveWin(KeyValueStore& store, const CalendarDate& day, int score, int stars);

    // The streak as the screens put it: "Streak: 3 days in a row", or an invitation to start one.
    static std::string StreakLine(int days);

private:
    // The days won in a row that end on `last`, `alsoWon` counted as won.
    static int RunEndingOn(const KeyValueStore& store, const CalendarDate& last, const CalendarDate* alsoWon);
};
