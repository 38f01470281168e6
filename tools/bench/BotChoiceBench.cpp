// The bot's thinking on its own, without the game scene: choices per second of wall time on
// boards of random monsters with a few specials, against a level that asks for colours and score.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/BoardModel.h"
#include "app/Bot.h"
#include "app/BotGoals.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"
#include "platform/Random.h"

namespace {

BoardModel randomBoard(std::uint64_t seed) {
    Random random(seed);
    BoardModel board;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            BoardModel::Cell& cell = board.at(r, c);
            const int roll = random.range(0, 20);
            const int kind = roll == 0 ? Bomb : roll == 1 ? HBlitz : roll == 2 ? VBlitz : Monster;
            cell.kind = static_cast<decltype(cell.kind)>(kind);
            cell.colour = random.range(0, 4);
            cell.selectable = true;
        }
    return board;
}

void BotChoice(benchmark::State& state) {
    std::vector<BoardModel> boards;
    for (std::uint64_t seed = 1; seed <= 16; ++seed) boards.push_back(randomBoard(seed));
    BotGoals goals;
    goals.objective[BLUE] = 30;
    goals.objective[RED] = 30;
    goals.objective[SCORE] = 20000;
    goals.threeStarScore = 30000;
    Bot bot(1);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(bot.ChooseChain(boards[i % boards.size()], goals));
        ++i;
    }
    state.counters["choices_per_second"] = benchmark::Counter(static_cast<double>(i), benchmark::Counter::kIsRate);
}

}  // namespace

// A fixed count, so an instruction counter (callgrind) gives the same figure on a busy machine.
BENCHMARK(BotChoice)->Unit(benchmark::kMicrosecond)->Iterations(2000);
