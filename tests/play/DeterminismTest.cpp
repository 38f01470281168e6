/*
 * Checks that a game can be replayed: the same level, seed and input must give the same board
 * after every recorded frame, while another seed must not. The chains are chosen from the board
 * itself, so two runs stay in step only as long as their boards agree.
 */
#include <gtest/gtest.h>

#include "support/ChainFinder.h"
#include "support/GameFixture.h"

namespace {

LevelSpec level() {
    LevelSpec spec;
    spec.colors = 4;
    spec.grid = {"0 0 0 0 0 0", "0 5 0 0 5 0",   "0 0 0 0 0 0", "0 0 1 1 0 0",
                 "0 0 0 0 0 0", "0 31 0 0 41 0", "0 0 0 0 0 0", "0 0 0 0 0 0"};
    spec.objectives[7] = 3;
    spec.objectives[0] = 30;
    return spec;
}

// Plays the same chains on a game, recording the board after every frame.
std::vector<std::vector<std::string>> play(std::uint64_t seed) {
    GameFixture game(level(), seed);
    game.start();
    std::vector<std::vector<std::string>> frames;
    for (int move = 0; move < 8 && !game.play().isEnded; ++move) {
        auto path = findChain(game.board());
        if (path.empty()) break;
        game.dragThrough(path);
        game.release();
        while (game.play().isOnProcess) {
            game.runFrame();
            frames.push_back(game.rows());
        }
    }
    return frames;
}

}  // namespace

TEST(Determinism, SameSeedAndInputGiveTheSameBoardFrameForFrame) {
    const auto first = play(2024);
    const auto second = play(2024);
    // A very short recording would make the equality below prove little.
    ASSERT_GT(first.size(), 100u);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, play(2025));
}
