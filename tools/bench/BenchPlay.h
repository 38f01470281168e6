#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "sim/GameSession.h"

// The game scene of one level in play for the benchmarks: chains are drawn through the pointer
// input whenever the board is idle, six frames per cell as a person drags, and the level is
// opened afresh when it ends. The chain comes from a small search of the benchmark's own, so
// what is timed is the game, not a bot.
class BenchPlay {
public:
    // The benchmarks' levels, one of each kind.
    enum class Kind { Moves, Time, Eggs, Ice, Cascade };
    static int LevelOf(Kind kind);
    static const char* NameOf(Kind kind);

    explicit BenchPlay(int level, std::uint64_t seed = 1);

    GameSession& session() { return *session_; }
    bool ended();
    bool idle();  // play started, no chain running, not ended
    // Opens the level again with the next seed.
    void reopen();
    // A chain of three or more on the board as it stands; empty when there is none.
    const std::vector<std::pair<int, int>>& findChain();
    std::uint64_t frameCount() { return session_->engine().time().frameCount(); }

    static constexpr int kFramesPerCell = 6;

private:
    bool grow(int row, int col, int colour);

    int level_;
    std::uint64_t seed_;
    std::unique_ptr<GameSession> session_;
    std::vector<std::pair<int, int>> chain_;
};
