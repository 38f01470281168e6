/*
 * Keeps one level in play for a benchmark and finds chains to draw on it. The constructor opens
 * the session through reopen(); callers then step frames until idle(), drag what findChain()
 * returns, and reopen once ended(). The scene is fetched anew for each query, so no board pointer
 * outlives its session. The search works in one shared vector and returns a reference to it, so
 * the next search overwrites the last result.
 */
#include "BenchPlay.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "board/MapController.h"
#include "pieces/MonsterController.h"
#include "play/GameplayController.h"
#include "sim/SimOptions.h"

int BenchPlay::LevelOf(Kind kind) {
    switch (kind) {
    case Kind::Moves:
        return 1;
    case Kind::Time:
        return 42;
    case Kind::Eggs:
        return 31;
    case Kind::Ice:
        return 14;
    case Kind::Cascade:
        return 46;  // a fixed layout of bombs and blitzes: the longest settles
    }
    // Reached only by a value outside the enum, possible because benchmarks cast an integer
    // argument to Kind.
    return 1;
}

const char* BenchPlay::NameOf(Kind kind) {
    switch (kind) {
    case Kind::Moves:
        return "moves";
    case Kind::Time:
        return "time";
    case Kind::Eggs:
        return "eggs";
    case Kind::Ice:
        return "ice";
    case Kind::Cascade:
        return "cascade";
    }
    return "?";
}

BenchPlay::BenchPlay(int level, std::uint64_t seed) : level_(level), seed_(seed) {
    chain_.reserve(8);
    reopen();
}

void BenchPlay::reopen() {
    // The old session is destroyed first, so two never exist together.
    session_.reset();
    SimOptions options;
    char arg0[] = "bench";
    char* argv[] = {arg0};
    SimOptions::parse(1, argv, options);
    options.level = level_;
    // Each opening takes the next seed: boards vary, yet a whole run can be repeated.
    options.seed = seed_++;
    std::string problem;
    session_ = GameSession::open(options, problem);
    if (!session_) throw std::runtime_error("cannot open level " + std::to_string(level_) + ": " + problem);
    if (!session_->runUntilStarted()) throw std::runtime_error("level " + std::to_string(level_) + " did not start");
}

bool BenchPlay::ended() {
    const GameScene scene = session_->scene();
    // A scene without play counts as ended, so callers reopen it.
    return scene.play == nullptr || scene.play->isEnded;
}

bool BenchPlay::idle() {
    const GameScene scene = session_->scene();
    return scene.play != nullptr && scene.play->isStarted && !scene.play->isEnded && !scene.play->isOnProcess;
}

const std::vector<std::pair<int, int>>& BenchPlay::findChain() {
    const MapController& board = *session_->scene().board;
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            const MonsterController* piece = board.GetMonsterAtPosition(r, c);
            if (!piece || !piece->IsSelectable()) continue;
            // Restarts the chain from this cell; the first start that grows to three wins, so
            // scanning is row by row.
            chain_.assign(1, {r, c});
            if (grow(r, c, piece->ObjectColor())) return chain_;
        }
    chain_.clear();
    return chain_;
}

// Depth-first search from the chain's last cell. On success chain_ holds exactly three cells; on
// failure it is as it was on entry.
bool BenchPlay::grow(int row, int col, int colour) {
    if (chain_.size() == 3) return true;
    const MapController& board = *session_->scene().board;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const std::pair<int, int> cell{row + dr, col + dc};
            const MonsterController* p = board.GetMonsterAtPosition(cell.first, cell.second);
            if (!p || !p->IsSelectable() || p->ObjectColor() != colour) continue;
            // Also rules out the centre of the 3 by 3 block, which is already in the chain.
            if (std::find(chain_.begin(), chain_.end(), cell) != chain_.end()) continue;
            chain_.push_back(cell);
            if (grow(cell.first, cell.second, colour)) return true;
            chain_.pop_back();
        }
    return false;
}
