#include "daily/DailyPuzzle.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

#include "daily/DailyBalancer.h"
#include "daily/DailyLayout.h"
#include "daily/DailyRotation.h"
#include "daily/DailySeeds.h"
#include "platform/Random.h"

namespace {

const char* said(DailyBalancer::Verdict verdict) {
    switch (verdict) {
    case DailyBalancer::Verdict::Balanced:
        return "ok";
    case DailyBalancer::Verdict::TooEasy:
        return "easy";
    case DailyBalancer::Verdict::TooHard:
        return "hard";
    case DailyBalancer::Verdict::TooLong:
        return "long";
    case DailyBalancer::Verdict::TooCostly:
        return "costly";
    case DailyBalancer::Verdict::Uneven:
        return "uneven";
    case DailyBalancer::Verdict::OutOfWork:
        return "spent";
    }
    return "?";
}

void note(DailyPuzzle& puzzle, const char* what, int goalPercent) {
    if (!puzzle.history.empty()) puzzle.history += ' ';
    puzzle.history += what + std::string("@") + std::to_string(goalPercent);
}

void take(DailyPuzzle& puzzle, const DailyBalancer::Result& result) {
    puzzle.level = result.level;
    puzzle.mechanics = Mechanics::Of(result.level);
    puzzle.games = result.games;
    puzzle.wins = result.wins;
}

}  // namespace

// A candidate found too easy, too hard, too long or too costly is drawn again from the same draws
// with its goals scaled by what its games showed, so the next one keeps the layout and asks for
// the right amount; one whose win rate leaps over the band gives way to a new layout.
DailyPuzzle DailyPuzzle::Make(const CalendarDate& day) {
    DailyPuzzle puzzle;
    puzzle.day = day;
    puzzle.planned = DailyRotation::ForDay(day);
    const int number = day.dayNumber();
    Random layout(DailySeeds::Of(number, DailySeeds::Layout));
    Random drawnFrom = layout;
    int goalPercent = 100;
    for (int k = 0; k < kMaxCandidates; ++k) {
        layout = drawnFrom;
        const LevelDefinition candidate = DailyLayout::Make(puzzle.planned, layout, goalPercent);
        ++puzzle.candidates;
        if (!DailyLayout::Playable(candidate) || !(Mechanics::Of(candidate) == puzzle.planned)) {
            note(puzzle, "unplayable", goalPercent);
            drawnFrom = layout;
            continue;
        }
        const auto result =
            DailyBalancer::Balance(candidate, DailySeeds::Of(number, DailySeeds::Games, k), kWorkBudget - puzzle.work);
        puzzle.work += result.work;
        note(puzzle, said(result.verdict), goalPercent);
        if (result.balanced) {
            take(puzzle, result);
            return puzzle;
        }
        if (result.verdict == DailyBalancer::Verdict::OutOfWork) break;
        const int scaled = std::clamp(goalPercent * result.goalPercent / 100, kLeastGoalPercent, kMostGoalPercent);
        // A layout that no scaling helps any more (or whose rate leaps over the band) makes way.
        if (result.verdict == DailyBalancer::Verdict::Uneven || scaled == goalPercent) drawnFrom = layout;
        goalPercent = scaled;
    }
    // The plain level: short games of five colours, one try to bring it into the band, then the
    // limit nearest the target whatever it gives.
    puzzle.plain = true;
    const Mechanics plain = DailyRotation::PlainForDay(day);
    drawnFrom = layout;
    goalPercent = kPlainGoalPercent;
    DailyBalancer::Result result;
    for (int k = 0; k < kPlainTries; ++k) {
        layout = drawnFrom;
        const LevelDefinition plainLevel = DailyLayout::Make(plain, layout, goalPercent);
        const bool last = k + 1 == kPlainTries;
        result = DailyBalancer::Balance(plainLevel, DailySeeds::Of(number, DailySeeds::Games, kMaxCandidates + k),
                                        UINT64_MAX, !last);
        puzzle.work += result.work;
        note(puzzle, said(result.verdict), goalPercent);
        if (result.balanced) break;
        goalPercent = std::clamp(goalPercent * result.goalPercent / 100, kLeastGoalPercent, kMostGoalPercent);
    }
    take(puzzle, result);
    return puzzle;
}

std::string DailyPuzzle::Text() const {
    return "day " + day.text() + "\nmechanics " + mechanics.Name() + "\n" + level.Text();
}

std::string DailyPuzzle::Fingerprint() const {
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    for (const unsigned char c : Text()) hash = (hash ^ c) * 0x100000001B3ULL;
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return hex;
}

std::string DailyPuzzle::ShortName(const CalendarDate& day) {
    static constexpr std::array<const char*, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return std::string(kMonths[static_cast<std::size_t>(day.month() - 1)]) + " " + std::to_string(day.day());
}

std::string DailyPuzzle::LongName(const CalendarDate& day) {
    static constexpr std::array<const char*, 7> kWeekdays = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                             "Thursday", "Friday", "Saturday"};
    return std::string(kWeekdays[static_cast<std::size_t>(day.weekday())]) + ", " + ShortName(day);
}
