/*
 * Keeps one puzzle in a static and hands its level to GlobalData under DAILY_LEVEL; the queries
 * answer from that static only while GlobalData also reports the level installed.
 */
#include "daily/DailyLevels.h"

#include <utility>

#include "level/GlobalData.h"
#include "platform/RunWideStatics.h"

std::optional<DailyPuzzle> DailyLevels::made_;

namespace {
const RunWideStatics::Registration kResetWithTheRun(&DailyLevels::Reset);
}  // namespace

const DailyPuzzle& DailyLevels::Install(const CalendarDate& day) {
    // The same day skips Make's costly balancing but still installs the level again, passing a
    // copy of made_.
    if (made_ && made_->day == day) return Install(*made_);
    return Install(DailyPuzzle::Make(day));
}

// The returned reference is to made_ itself, so a later Install overwrites it and Reset ends it.
const DailyPuzzle& DailyLevels::Install(DailyPuzzle puzzle) {
    made_ = std::move(puzzle);
    GlobalData::InstallLevel(GlobalData::DAILY_LEVEL, {made_->level, "Daily", DailyPuzzle::ShortName(made_->day)});
    return *made_;
}

const DailyPuzzle* DailyLevels::Installed() {
    return made_ && GlobalData::Installed(GlobalData::DAILY_LEVEL) ? &*made_ : nullptr;
}

std::optional<CalendarDate> DailyLevels::InstalledDay() {
    const DailyPuzzle* puzzle = Installed();
    return puzzle ? std::optional<CalendarDate>(puzzle->day) : std::nullopt;
}

bool DailyLevels::IsDaily(int level) { return level == GlobalData::DAILY_LEVEL && InstalledDay().has_value(); }

void DailyLevels::Reset() { made_.reset(); }
