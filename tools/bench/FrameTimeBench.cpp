// Logic time of single frames, p50 and p99, while chains run (the drag and the settle: falls,
// refills, specials going off) and on an idle board (play going on, nothing touched). Each run
// plays its level for a fixed number of frames, pausing half a second between chains as a player
// does, and times every frame on its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "BenchPlay.h"

namespace {

constexpr double kGoalActiveP99Micros = 20.0;
constexpr double kGoalIdleMicros = 1.0;
constexpr int kFramesPerRun = 60000;
constexpr int kIdleFramesBetweenChains = 30;

class FrameClock {
public:
    template <class Step>
    void time(std::vector<double>& samples, Step step) {
        const auto start = std::chrono::steady_clock::now();
        step();
        const auto end = std::chrono::steady_clock::now();
        samples.push_back(std::chrono::duration<double, std::micro>(end - start).count());
    }
};

double percentile(std::vector<double>& samples, double share) {
    if (samples.empty()) return 0.0;
    const auto at = static_cast<std::size_t>(share * static_cast<double>(samples.size() - 1));
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(at), samples.end());
    return samples[at];
}

void playAndTime(BenchPlay& play, std::vector<double>& active, std::vector<double>& idle) {
    FrameClock clock;
    GameSession& session = play.session();
    const auto& chain = play.findChain();
    if (chain.empty()) {
        clock.time(idle, [&] { session.frame(); });
        return;
    }
    const Vector3 first = session.cellCentre(chain[0].first, chain[0].second);
    clock.time(active, [&] { session.pointerDown(first); });
    for (std::size_t i = 1; i < chain.size(); ++i) {
        for (int k = 1; k < BenchPlay::kFramesPerCell; ++k) clock.time(active, [&] { session.frame(); });
        const Vector3 at = session.cellCentre(chain[i].first, chain[i].second);
        clock.time(active, [&] { session.pointerMove(at); });
    }
    for (int k = 1; k < BenchPlay::kFramesPerCell; ++k) clock.time(active, [&] { session.frame(); });
    clock.time(active, [&] { session.pointerUp(); });
    while (!play.ended() && !play.idle()) clock.time(active, [&] { session.frame(); });
    for (int k = 0; k < kIdleFramesBetweenChains && play.idle(); ++k) clock.time(idle, [&] { session.frame(); });
}

void FrameLogicTime(benchmark::State& state) {
    const auto kind = static_cast<BenchPlay::Kind>(state.range(0));
    std::vector<double> active;
    std::vector<double> idle;
    active.reserve(kFramesPerRun + 1000);
    idle.reserve(kFramesPerRun + 1000);
    for (auto _ : state) {
        BenchPlay play(BenchPlay::LevelOf(kind));
        while (active.size() + idle.size() < kFramesPerRun) {
            if (play.ended()) {
                play.reopen();
                continue;
            }
            if (!play.idle()) {
                play.session().frame();  // the end sequence or a start: neither kind
                continue;
            }
            playAndTime(play, active, idle);
        }
    }
    state.counters["active_p50_us"] = percentile(active, 0.50);
    state.counters["active_p99_us"] = percentile(active, 0.99);
    state.counters["active_max_us"] = active.empty() ? 0.0 : *std::max_element(active.begin(), active.end());
    state.counters["idle_p50_us"] = percentile(idle, 0.50);
    state.counters["idle_p99_us"] = percentile(idle, 0.99);
    state.counters["goal_active_p99_us"] = kGoalActiveP99Micros;
    state.counters["goal_idle_us"] = kGoalIdleMicros;
    state.SetLabel(std::string(BenchPlay::NameOf(kind)) + ", level " + std::to_string(BenchPlay::LevelOf(kind)));
}

}  // namespace

BENCHMARK(FrameLogicTime)->ArgName("kind")->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kMillisecond);
