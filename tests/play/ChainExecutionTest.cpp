#include <gtest/gtest.h>

#include "level/ObjectKind.h"
#include "support/GameFixture.h"

namespace {

//   col:  0  1  2  3  4  5
const std::vector<std::string> kBoard = {
    "61 61 61 61 61 61",  // 0: six blue
    "62 63 64 65 62 63",  // 1
    "64 64 34 64 64 63",  // 2: red, red, red crystal, red, red
    "62 63 64 62 65 63",  // 3
    "65 64 62 64 63 62",  // 4
    "63 34 44 63 65 62",  // 5: red crystal, red shovel
    "65 64 63 62 65 64",  // 6
    "31 31 31 62 64 65",  // 7: three blue crystals
};

LevelSpec level(int limitType = 0, int limit = 20, std::array<int, 9> objectives = {}) {
    LevelSpec spec;
    spec.colors = 5;
    spec.grid = kBoard;
    spec.limitType = limitType;
    spec.limit = limit;
    spec.objectives = objectives;
    return spec;
}

}  // namespace

TEST(ChainExecution, LongChainsAreWorthMoreFromTheFourthPieceOn) {
    GameFixture game(level());
    game.start();
    game.chain({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    EXPECT_EQ(game.score(), 100 + 100 + 100 + 150 + 200 + 250);
    EXPECT_EQ(game.stat().LimitCount, 24);
}

TEST(ChainExecution, ACrystalWithoutAShovelStaysAndTheRestGoes) {
    GameFixture game(level());
    game.start();
    MonsterController* crystal = game.at(2, 2);
    game.dragThrough({{2, 0}, {2, 1}, {2, 2}, {2, 3}});
    game.release();
    game.runFrames(11);  // the fall starts after four waits of 0.05 s
    EXPECT_EQ(game.at(2, 2), crystal);
    game.runUntilIdle();
    EXPECT_EQ(game.at(2, 2), crystal);
    EXPECT_FALSE(game.board().Model().at(2, 2).MarkedToKill);  // cleared by the refill
    EXPECT_EQ(game.score(), 100 + 100 + 150);
}

TEST(ChainExecution, CrystalAndShovelTogetherAreBothRemoved) {
    GameFixture game(level());
    game.start();
    game.chain({{4, 1}, {5, 1}, {5, 2}, {4, 3}, {3, 2}});
    EXPECT_EQ(game.score(), 100 + 100 + 100 + 150 + 200);
    EXPECT_NE(game.at(5, 1)->ObjectID(), Crystal);
}

TEST(ChainExecution, CrystalsAloneRemoveNothingButStillCostAMove) {
    GameFixture game(level());
    game.start();
    game.chain({{7, 0}, {7, 1}, {7, 2}});
    EXPECT_EQ(game.score(), 0);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(game.at(7, c)->ObjectID(), Crystal);
    EXPECT_EQ(game.stat().LimitCount, 24);
}

TEST(ChainExecution, TheLastMoveWinsWhenItCompletesTheObjectives) {
    std::array<int, 9> objectives{};
    objectives[0] = 6;  // the six blue monsters of the top row
    GameFixture game(level(0, -4, objectives));
    ASSERT_EQ(game.stat().LimitCount, 1);
    game.start();
    game.chain({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    EXPECT_TRUE(game.play().isEnded);
    EXPECT_EQ(game.stat().GetResource(0), 6);
    game.runFrames(60 * 4);
    const auto sounds = game.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfxVictory"), sounds.end());
}

TEST(ChainExecution, TheLastMoveLosesWhenObjectivesRemain) {
    std::array<int, 9> objectives{};
    objectives[0] = 7;
    GameFixture game(level(0, -4, objectives));
    game.start();
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    game.release();
    EXPECT_FALSE(game.play().isEnded);  // decided only when the board has settled
    game.runUntilIdle();
    EXPECT_TRUE(game.play().isEnded);
    game.runFrame();
    const auto sounds = game.soundsPlayed();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "sfxFailed"), sounds.end());
}

TEST(ChainExecution, TheClockStandsStillWhileAChainRuns) {
    std::array<int, 9> objectives{};
    objectives[5] = 100000;  // not met: play goes on after the chain
    GameFixture game(level(1, 60, objectives));
    game.start();
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}});
    game.release();  // the frame of the release is still counted
    const int count = game.stat().LimitCount;
    const int frames = game.stat().TimeLimitCounter;
    int processingFrames = 0;
    while (game.play().isOnProcess) {
        EXPECT_EQ(game.stat().LimitCount, count);
        EXPECT_EQ(game.stat().TimeLimitCounter, frames);
        game.runFrame();
        ++processingFrames;
    }
    EXPECT_GT(processingFrames, 60);  // the removals, the fall and the one-second wait
    game.runFrame();
    EXPECT_EQ(game.stat().TimeLimitCounter, frames + 1);
}
