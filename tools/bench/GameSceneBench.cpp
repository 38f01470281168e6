// Simulated frames per second of wall time for the headless game scene in play, per kind of
// level: a chain is drawn whenever the board is idle, the frames of the drag and of the settle
// are run, and the level is opened afresh (untimed) when it ends.
#include <benchmark/benchmark.h>

#include "BenchPlay.h"
#include "play/GameplayController.h"

namespace {

constexpr double kGoalFramesPerSecond = 500000.0;

void GameSceneInPlay(benchmark::State& state) {
    const auto kind = static_cast<BenchPlay::Kind>(state.range(0));
    BenchPlay play(BenchPlay::LevelOf(kind));
    std::int64_t frames = 0;
    for (auto _ : state) {
        if (play.ended()) {
            state.PauseTiming();
            play.reopen();
            state.ResumeTiming();
            continue;
        }
        const auto before = play.frameCount();
        if (play.idle() && !play.findChain().empty()) {
            play.session().drag(play.findChain(), BenchPlay::kFramesPerCell);
        } else {
            play.session().frame();
        }
        frames += static_cast<std::int64_t>(play.frameCount() - before);
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
    state.counters["goal_frames_per_second"] = kGoalFramesPerSecond;
    state.SetLabel(std::string(BenchPlay::NameOf(kind)) + ", level " + std::to_string(BenchPlay::LevelOf(kind)));
}

}  // namespace

BENCHMARK(GameSceneInPlay)->ArgName("kind")->DenseRange(0, 3)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
