/*
 * Holds the puzzle made for a day to a table of dates and expected fingerprints read from a text
 * file. Each day in the table is made afresh, compared with its fingerprint, then checked for
 * playability, mechanics, limits, stars and win rate. The other tests cover repeatability and the
 * names of days.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "daily/DailyBalancer.h"
#include "daily/DailyLayout.h"
#include "daily/DailyPuzzle.h"
#include "daily/DailyRotation.h"
#include "platform/CalendarDate.h"

namespace {

// The days of the table every build is held to (tools/daily/web_check.sh holds the browser's).
std::vector<std::pair<CalendarDate, std::string>> fingerprintTable() {
    // A file that cannot be opened gives an empty table rather than an error here; the size check
    // in the test that reads it turns that into a failure.
    std::ifstream in(std::string(LINKLINGS_TEST_DIR) + "/daily/fingerprints.txt");
    std::vector<std::pair<CalendarDate, std::string>> table;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string day;
        std::string fingerprint;
        fields >> day >> fingerprint;
        // Each line that is kept must start with a date Parse accepts, since its result is
        // dereferenced directly.
        table.emplace_back(*CalendarDate::Parse(day), fingerprint);
    }
    return table;
}

// Every build makes the table's levels byte for byte, and each is a level as the day's puzzle
// must be: playable, with its day's mechanics, balanced within the band, its stars ascending.
TEST(DailyPuzzle, EveryDayOfTheTableMakesItsLevelByteForByteBalancedAndStarred) {
    const auto table = fingerprintTable();
    ASSERT_GE(table.size(), 20u);
    for (const auto& [day, fingerprint] : table) {
        const DailyPuzzle puzzle = DailyPuzzle::Make(day);
        // Adds the whole puzzle to the message of any check that fails in this round of the loop.
        SCOPED_TRACE(puzzle.Text());
        EXPECT_EQ(puzzle.Fingerprint(), fingerprint);
        const LevelDefinition& level = puzzle.level;
        EXPECT_TRUE(DailyLayout::Playable(level));
        EXPECT_EQ(Mechanics::Of(level), puzzle.mechanics);
        EXPECT_EQ(puzzle.mechanics, puzzle.plain ? DailyRotation::PlainForDay(day) : DailyRotation::ForDay(day));
        // The limit is counted in seconds or in moves, and each has its own range.
        const bool time = level.limitType == TimeLimit;
        EXPECT_GE(level.limitCount, time ? DailyBalancer::kFewestSeconds : DailyBalancer::kFewestMoves);
        EXPECT_LE(level.limitCount, time ? DailyBalancer::kMostSeconds : DailyBalancer::kMostMoves);
        EXPECT_LT(0, level.starScores[0]);
        EXPECT_LT(level.starScores[0], level.starScores[1]);
        EXPECT_LT(level.starScores[1], level.starScores[2]);
        EXPECT_EQ(puzzle.games, DailyBalancer::kGames);
        // Plain puzzles are exempt from the win band, though they too must report kGames games.
        // Multiplying both sides keeps the comparison in whole numbers: 7 wins in 20 games against
        // a bound of 35 percent compares 700 with 700, where 7 / 20 would round down to 0.
        if (!puzzle.plain) {
            EXPECT_GE(100 * puzzle.wins, DailyBalancer::kLowestWinPercent * puzzle.games);
            EXPECT_LE(100 * puzzle.wins, DailyBalancer::kHighestWinPercent * puzzle.games);
        }
        EXPECT_LE(puzzle.candidates, DailyPuzzle::kMaxCandidates);
    }
}

// The next day's text must differ, so a puzzle that ignored its date would fail even though it
// repeats itself.
TEST(DailyPuzzle, ADayIsMadeFromItsDateAloneTheSameEachTime) {
    const CalendarDate day = *CalendarDate::Parse("2026-11-12");
    const std::string text = DailyPuzzle::Make(day).Text();
    EXPECT_EQ(DailyPuzzle::Make(day).Text(), text);
    EXPECT_NE(DailyPuzzle::Make(day.plusDays(1)).Text(), text);
}

// The day of the month has no leading zero, so 2026-11-01 reads "Nov 1"; the leap day checks the
// weekday too.
TEST(DailyPuzzle, DaysAreNamedAsTheScreensShowThem) {
    EXPECT_EQ(DailyPuzzle::ShortName(*CalendarDate::Parse("2026-11-01")), "Nov 1");
    EXPECT_EQ(DailyPuzzle::LongName(*CalendarDate::Parse("2026-11-01")), "Sunday, Nov 1");
    EXPECT_EQ(DailyPuzzle::LongName(*CalendarDate::Parse("2028-02-29")), "Tuesday, Feb 29");
}

}  // namespace
