// Simulated frames per second of wall time for the headless game scene in play: a level is
// started and chains are drawn through the pointer input whenever the board is idle, restarting
// the level when it ends.
#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/SimOptions.h"
#include "board/MapController.h"
#include "pieces/MonsterController.h"
#include "play/GameplayController.h"

namespace {

// Any path of three linked pieces of one colour.
std::vector<std::pair<int, int>> anyChain(const MapController& board) {
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            const MonsterController* a = board.GetMonsterAtPosition(r, c);
            if (!a || !a->IsSelectable()) continue;
            std::vector<std::pair<int, int>> path{{r, c}};
            std::function<bool(int, int)> grow = [&](int pr, int pc) {
                if (path.size() == 3) return true;
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc) {
                        const MonsterController* p = board.GetMonsterAtPosition(pr + dr, pc + dc);
                        const std::pair<int, int> cell{pr + dr, pc + dc};
                        if (!p || !p->IsSelectable() || p->ObjectColor() != a->ObjectColor()) continue;
                        if (std::find(path.begin(), path.end(), cell) != path.end()) continue;
                        path.push_back(cell);
                        if (grow(cell.first, cell.second)) return true;
                        path.pop_back();
                    }
                return false;
            };
            if (grow(r, c)) return path;
        }
    return {};
}

std::unique_ptr<GameSession> openLevel(int level) {
    SimOptions options;
    char arg0[] = "bench";
    char* argv[] = {arg0};
    SimOptions::parse(1, argv, options);
    options.level = level;
    std::string problem;
    auto session = GameSession::open(options, problem);
    if (session) session->runUntilStarted();
    return session;
}

void GameSceneInPlay(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    auto session = openLevel(level);
    if (!session) {
        state.SkipWithError("level data missing");
        return;
    }
    std::int64_t frames = 0;
    for (auto _ : state) {
        GameScene scene = session->scene();
        if (scene.play->isEnded) {
            session->runUntilSettled();
            session = openLevel(level);
            session->runUntilStarted();
            continue;
        }
        if (!scene.play->isOnProcess) {
            auto chain = anyChain(*scene.board);
            const auto before = session->engine().time().frameCount();
            if (!chain.empty()) session->drag(chain, 6);
            else session->frame();
            frames += static_cast<std::int64_t>(session->engine().time().frameCount() - before);
        } else {
            session->frame();
            ++frames;
        }
    }
    state.counters["frames_per_second"] = benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(GameSceneInPlay)->Arg(1)->Arg(41)->Arg(100)->Unit(benchmark::kMicrosecond)->MinTime(2.0);
