#include <gtest/gtest.h>

#include "board/BoardModel.h"
#include "bot/BotSkill.h"
#include "daily/DailyBalancer.h"
#include "daily/ModelGame.h"
#include "level/LevelDefinition.h"
#include "level/MonsterType.h"
#include "platform/Random.h"

namespace {

// One move's level of fixed pieces: the three blue monsters of the top row are its only chain of
// blue; the rest alternates green and red so that no other colour is asked for.
LevelDefinition threeBlue() {
    LevelDefinition level;
    level.colourCount = 4;
    level.objectives[BLUE] = 3;
    const int rows[8][6] = {{61, 61, 61, 63, 63, 63}, {63, 62, 63, 62, 63, 62}, {62, 63, 62, 63, 62, 63},
                            {63, 62, 63, 62, 63, 62}, {62, 63, 62, 63, 62, 63}, {63, 62, 63, 62, 63, 62},
                            {62, 63, 62, 63, 62, 63}, {63, 62, 63, 62, 63, 62}};
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) level.code(r, c) = rows[r][c];
    return level;
}

TEST(ModelGame, AGameOnTheModelScoresAndTimesItsChainsAsTheSceneDoes) {
    const ModelGame::Pace pace;
    ModelGame game(threeBlue(), *BotSkill::Named("expert"), 7, 1000, pace, {});
    const ModelGame::Outcome outcome = game.Play();
    EXPECT_TRUE(outcome.completed);
    EXPECT_EQ(outcome.chains, 1);
    EXPECT_EQ(outcome.score, 300) << "three pieces of 100, as the game scene scores that chain";
    // Two seconds of thinking, six frames a cell and the press: the game clock's frames.
    EXPECT_EQ(outcome.frames, 120 + 6 * 3 + 1);
    EXPECT_EQ(game.decisions(), 1);
}

TEST(ModelGame, BonusStarsBlastNineCellsForThreeHundredEach) {
    const BoardModel full =
        BoardModel::FromText({"M0 M1 M2 M3 M0 M1", "M1 M2 M3 M0 M1 M2", "M2 M3 M0 M1 M2 M3", "M3 M0 M1 M2 M3 M0",
                              "M0 M1 M2 M3 M0 M1", "M1 M2 M3 M0 M1 M2", "M2 M3 M0 M1 M2 M3", "M3 M0 M1 M2 M3 M0"});
    Random random(3);
    EXPECT_EQ(ModelGame::BonusPoints(full, 0, random), 0);
    EXPECT_EQ(ModelGame::BonusPoints(full, 1, random), 9 * 300);
}

struct ClockCase {
    int limitType;
    int limit;
    int chains;
    int frames;
    bool won;
    int left;
};

class DailyBalancerClock : public testing::TestWithParam<ClockCase> {};

// The listed limit plus the game's allowance: 5 moves, or 15 seconds less the frame it starts on.
TEST_P(DailyBalancerClock, AGameIsWonWhenItsLastChainComesWithinTheLimit) {
    const ClockCase& c = GetParam();
    LevelDefinition level;
    level.limitType = c.limitType;
    level.limitCount = c.limit;
    ModelGame::Outcome outcome;
    outcome.completed = true;
    outcome.chains = c.chains;
    outcome.frames = c.frames;
    EXPECT_EQ(DailyBalancer::WonWithin(level, outcome), c.won);
    if (c.won) {
        EXPECT_EQ(DailyBalancer::LimitLeft(level, outcome), c.left);
    }
    outcome.completed = false;
    EXPECT_FALSE(DailyBalancer::WonWithin(level, outcome)) << "a game that never met its goals is lost";
}

INSTANTIATE_TEST_SUITE_P(Limits, DailyBalancerClock,
                         testing::Values(ClockCase{MoveLimit, 5, 10, 9999, true, 0},
                                         ClockCase{MoveLimit, 5, 7, 0, true, 3},
                                         ClockCase{MoveLimit, 5, 11, 0, false, 0},
                                         ClockCase{TimeLimit, 10, 99, 60 * 25 - 2, true, 1},
                                         ClockCase{TimeLimit, 10, 1, 60 * 25 - 1, false, 0},
                                         ClockCase{TimeLimit, 10, 1, 60 * 5 - 1, true, 20}));

}  // namespace
