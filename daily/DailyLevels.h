#pragma once

#include <optional>

#include "daily/DailyPuzzle.h"

class CalendarDate;

// The day's puzzle in this run: made once for the day asked for (again only for another day) and
// installed as the level GlobalData::DAILY_LEVEL, which the game scene plays as any other level.
class DailyLevels {
public:
    static const DailyPuzzle& Install(const CalendarDate& day);
    // A puzzle made elsewhere (a test's own, a board a reader can see), installed as its day's.
    static const DailyPuzzle& Install(DailyPuzzle puzzle);
    // The day whose puzzle is installed, and that puzzle, if one is.
    static std::optional<CalendarDate> InstalledDay();
    static const DailyPuzzle* Installed();
    static bool IsDaily(int level);
    // Back to the state at program start.
    static void Reset();

private:
    static std::optional<DailyPuzzle> made_;
};
