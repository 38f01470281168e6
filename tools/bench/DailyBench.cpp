// Making a day's puzzle on the device: a day that took its first candidate, one that went through
// several, and one that fell back on the plain level after them (the slowest kind).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "daily/DailyPuzzle.h"
#include "platform/CalendarDate.h"

namespace {

constexpr double kGoalMilliseconds = 300.0;

struct Day {
    const char* date;
    const char* kind;
};

constexpr std::array<Day, 3> kDays{{
    {"2026-11-01", "first candidate"},
    {"2026-11-03", "second candidate"},
    {"2027-04-10", "plain level after the candidates"},
}};

void DailyPuzzleMade(benchmark::State& state) {
    const Day& day = kDays[static_cast<std::size_t>(state.range(0))];
    const CalendarDate date = *CalendarDate::Parse(day.date);
    int candidates = 0;
    for (auto _ : state) {
        const DailyPuzzle puzzle = DailyPuzzle::Make(date);
        candidates = puzzle.candidates;
        benchmark::DoNotOptimize(puzzle.level);
    }
    state.counters["candidates"] = candidates;
    state.counters["goal_ms"] = kGoalMilliseconds;
    state.SetLabel(std::string(day.date) + ", " + day.kind);
}

}  // namespace

BENCHMARK(DailyPuzzleMade)->ArgName("day")->DenseRange(0, kDays.size() - 1)->Unit(benchmark::kMillisecond);
