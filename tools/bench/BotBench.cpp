// Bot decisions per second: the chain search and the weighing of every candidate on boards met
// in play (collected once per level by playing it, then decided over and over).
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchPlay.h"
#include "board/BoardModel.h"
#include "board/MapController.h"
#include "bot/Bot.h"
#include "bot/BotGoals.h"
#include "bot/ChainSearch.h"
#include "level/GameStat.h"

namespace {

// The balancer's budget, 90 s on 2 cores for 12 000 games of about 20 chains, leaves the bot a
// tenth of it at this rate.
constexpr double kGoalDecisionsPerSecond = 10000.0;
constexpr int kBoards = 40;

struct Position {
    BoardModel board;
    BotGoals goals;
};

std::vector<Position> positionsOf(BenchPlay::Kind kind) {
    BenchPlay play(BenchPlay::LevelOf(kind));
    std::vector<Position> positions;
    while (static_cast<int>(positions.size()) < kBoards) {
        if (play.ended()) play.reopen();
        if (!play.idle()) {
            play.session().frame();
            continue;
        }
        const GameScene scene = play.session().scene();
        positions.push_back({scene.board->Model(), BotGoals::FromStat(*scene.stat)});
        const auto& chain = play.findChain();
        if (chain.empty()) {
            play.session().frame();
            continue;
        }
        play.session().drag(chain, BenchPlay::kFramesPerCell);
    }
    return positions;
}

void BotDecisions(benchmark::State& state) {
    const auto kind = static_cast<BenchPlay::Kind>(state.range(0));
    const std::vector<Position> positions = positionsOf(kind);
    Bot bot(1);
    std::size_t next = 0;
    for (auto _ : state) {
        const Position& p = positions[next];
        benchmark::DoNotOptimize(bot.ChooseChain(p.board, p.goals));
        next = (next + 1) % positions.size();
    }
    state.counters["decisions_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["goal_decisions_per_second"] = kGoalDecisionsPerSecond;
    state.SetLabel(std::string(BenchPlay::NameOf(kind)) + ", level " + std::to_string(BenchPlay::LevelOf(kind)));
}

// The chain search alone, as the bot's share of a decision that is not the weighing.
void ChainSearches(benchmark::State& state) {
    const auto kind = static_cast<BenchPlay::Kind>(state.range(0));
    const std::vector<Position> positions = positionsOf(kind);
    const ChainSearch search;
    std::size_t next = 0;
    std::size_t chains = 0;
    for (auto _ : state) {
        const std::vector<ChainPath> found = search.Find(positions[next].board);
        chains += found.size();
        next = (next + 1) % positions.size();
    }
    state.counters["searches_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["chains_per_search"] = static_cast<double>(chains) / static_cast<double>(state.iterations());
    state.SetLabel(std::string(BenchPlay::NameOf(kind)) + ", level " + std::to_string(BenchPlay::LevelOf(kind)));
}

}  // namespace

BENCHMARK(ChainSearches)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BotDecisions)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
