// linklings-daily: makes the day's puzzle for a run of days and says what each took.
//
//   linklings-daily FIRST-DAY [DAYS]   one JSON line per day: its mechanics, how it was balanced,
//                                      the time it took and the fingerprint of its level
//   linklings-daily --text DAY...      each day's level text, as the game holds it
//
// Built natively and, with Emscripten, for node: the same days must give the same texts.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "daily/DailyPuzzle.h"
#include "platform/CalendarDate.h"

namespace {

int usage() {
    std::fprintf(stderr, "usage: linklings-daily FIRST-DAY [DAYS] | linklings-daily --text DAY...\n");
    return 2;
}

void printReport(const DailyPuzzle& puzzle, double milliseconds) {
    const auto& level = puzzle.level;
    std::printf(
        "{\"day\": \"%s\", \"mechanics\": \"%s\", \"planned\": \"%s\", \"candidates\": %d, \"history\": \"%s\", "
        "\"plain\": %s, "
        "\"games\": %d, \"wins\": %d, \"work\": %llu, \"milliseconds\": %.1f, \"limitType\": %d, "
        "\"limit\": %d, \"colours\": %d, \"stars\": [%d, %d, %d], \"fingerprint\": \"%s\"}\n",
        puzzle.day.text().c_str(), puzzle.mechanics.Name().c_str(), puzzle.planned.Name().c_str(), puzzle.candidates,
        puzzle.history.c_str(), puzzle.plain ? "true" : "false", puzzle.games, puzzle.wins,
        static_cast<unsigned long long>(puzzle.work), milliseconds, level.limitType, level.limitCount,
        level.colourCount, level.starScores[0], level.starScores[1], level.starScores[2], puzzle.Fingerprint().c_str());
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return usage();
    if (std::string(argv[1]) == "--text") {
        for (int i = 2; i < argc; ++i) {
            const auto day = CalendarDate::Parse(argv[i]);
            if (!day) return usage();
            std::printf("%s", DailyPuzzle::Make(*day).Text().c_str());
        }
        return 0;
    }
    const auto first = CalendarDate::Parse(argv[1]);
    const int days = argc > 2 ? std::atoi(argv[2]) : 1;
    if (!first || days < 1) return usage();
    for (int k = 0; k < days; ++k) {
        const auto start = std::chrono::steady_clock::now();
        const DailyPuzzle puzzle = DailyPuzzle::Make(first->plusDays(k));
        const auto end = std::chrono::steady_clock::now();
        printReport(puzzle, std::chrono::duration<double, std::milli>(end - start).count());
    }
    return 0;
}
