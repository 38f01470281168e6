/*
 * Tests the statistics component that keeps collected resources, objectives, star thresholds and
 * the moves or time left. Enabling it makes it the shared Instance and empties its counts, so
 * tests switch the object off and on to start afresh. SetLimit takes the limit type, the limit,
 * three star scores and the colour count, in that order, and ReduceLimit then spends the limit
 * according to the type.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace {

class GameStatTest : public ::testing::Test {
protected:
    GameStatTest() : holder_(engine_.createObject("Stats")), stat_(holder_.addComponent<GameStat>()) {}

    Engine engine_;
    GameObject& holder_;
    GameStat& stat_;
};

}  // namespace

TEST_F(GameStatTest, EnablingRegistersAnEmptyStateAndKeepsTheLimit) {
    EXPECT_EQ(GameStat::Instance, &stat_);
    stat_.SetLimit({0, 20, 1, 2, 3, 4});
    stat_.AddResource(SCORE, 500);
    stat_.SetObjective({1, 1, 1, 1, 1, 1, 1, 1, 1});

    // Counts, objectives and stars go back to zero, but the limit stays at 25, the 20 moves given
    // plus 5.
    holder_.setActive(false);
    holder_.setActive(true);
    EXPECT_EQ(stat_.GetResource(SCORE), 0);
    EXPECT_EQ(stat_.ObjectiveCount, std::vector<int>(9, 0));
    EXPECT_EQ(stat_.GetStarReq(1), 0);
    EXPECT_EQ(stat_.LimitType, 0);
    EXPECT_EQ(stat_.LimitCount, 25);
}

TEST_F(GameStatTest, InstanceIsClearedWhenTheObjectGoes) {
    engine_.destroy(holder_);
    engine_.runFrame();
    EXPECT_EQ(GameStat::Instance, nullptr);
}

TEST_F(GameStatTest, MoveLimitStartsWithFiveExtraMoves) {
    stat_.SetLimit({0, 20, 800, 1600, 2400, 4});
    EXPECT_EQ(stat_.GetLimitType(), 0);
    EXPECT_EQ(stat_.GetLimitCount(), 25);
    EXPECT_EQ(stat_.GetStarReq(1), 800);
    EXPECT_EQ(stat_.GetStarReq(2), 1600);
    EXPECT_EQ(stat_.GetStarReq(3), 2400);
    // With a move limit the argument makes no difference: either value takes one move, so two
    // calls lead from 25 to 23.
    EXPECT_TRUE(stat_.ReduceLimit(true));
    EXPECT_TRUE(stat_.ReduceLimit(false));
    EXPECT_EQ(stat_.GetLimitCount(), 23);
}

TEST_F(GameStatTest, TimeLimitCountsSixtyFramesASecond) {
    stat_.SetLimit({1, 60, 0, 0, 0, 4});
    // A time limit of 60 starts at 75, a gain of 15 seconds.
    EXPECT_EQ(stat_.LimitCount, 75);
    EXPECT_EQ(stat_.TimeLimitCounter, 1);
    // The counter starts at 1, so 58 calls bring it to 59 without effect. The next call completes
    // the second, takes it off the limit and sets the counter to 0.
    for (int frame = 1; frame < 59; ++frame) ASSERT_FALSE(stat_.ReduceLimit(false)) << frame;
    EXPECT_EQ(stat_.LimitCount, 75);
    EXPECT_TRUE(stat_.ReduceLimit(false));
    EXPECT_EQ(stat_.LimitCount, 74);
    EXPECT_EQ(stat_.TimeLimitCounter, 0);
}

TEST_F(GameStatTest, WholeSecondLeavesTheFrameCounter) {
    stat_.SetLimit({1, 60, 0, 0, 0, 4});
    stat_.ReduceLimit(false);
    // True takes a whole second at once, 75 to 74, while the counter keeps the 2 it reached with
    // the single frame before.
    EXPECT_TRUE(stat_.ReduceLimit(true));
    EXPECT_EQ(stat_.LimitCount, 74);
    EXPECT_EQ(stat_.TimeLimitCounter, 2);
}

TEST_F(GameStatTest, UnknownLimitTypeNeverChangesTheCount) {
    // Set beforehand to show that SetLimit itself leaves the count alone for type 2.
    stat_.LimitCount = 9;
    stat_.SetLimit({2, 30, 0, 0, 0, 4});
    EXPECT_EQ(stat_.LimitCount, 9);
    EXPECT_FALSE(stat_.ReduceLimit(false));
    EXPECT_FALSE(stat_.ReduceLimit(true));
    EXPECT_EQ(stat_.LimitCount, 9);
}

TEST_F(GameStatTest, NoObjectivesMeansCompletedFromTheStart) {
    stat_.SetObjective(std::vector<int>(9, 0));
    EXPECT_TRUE(stat_.IsCompleted());
}

TEST_F(GameStatTest, ObjectivesAreMetAtEqualCountsAndStayNeeded) {
    stat_.SetObjective({0, 0, 0, 2, 0, 800, 0, 0, 0});
    // Both objectives have to be met: 2 of 2 red is enough, but 799 of 800 is not, and one more
    // point completes the level.
    stat_.AddResource(SCORE, 799);
    stat_.AddResource(RED, 2);
    EXPECT_FALSE(stat_.IsCompleted());
    stat_.AddResource(SCORE, 1);
    EXPECT_TRUE(stat_.IsCompleted());

    stat_.AddResource(RED, 3);
    EXPECT_EQ(stat_.GetResource(RED), 5);
    EXPECT_TRUE(stat_.DoNeedResource(RED));
    EXPECT_FALSE(stat_.DoNeedResource(BLUE));
    EXPECT_EQ(stat_.GetObjectiveResource(SCORE), 800);
    EXPECT_TRUE(stat_.IsCompleted());
}

TEST_F(GameStatTest, EveryResourceCountsTowardCompletion) {
    for (int id = 0; id < 9; ++id) {
        SCOPED_TRACE(id);
        std::vector<int> objective(9, 0);
        objective[id] = 1;
        // Switching off and on empties the counts, so each id starts from nothing.
        holder_.setActive(false);
        holder_.setActive(true);
        stat_.SetObjective(objective);
        EXPECT_FALSE(stat_.IsCompleted());
        stat_.AddResource(id, 1);
        EXPECT_TRUE(stat_.IsCompleted());
    }
}

TEST_F(GameStatTest, StarRankIsTheHighestThresholdTheScoreReaches) {
    stat_.SetLimit({0, 20, 800, 1600, 2400, 4});
    // A threshold is reached at equality: 800 gives one star and 799 none, and scores beyond 2400
    // stay at three.
    const std::pair<int, int> cases[] = {{0, 0}, {799, 0}, {800, 1}, {1599, 1}, {1600, 2}, {2400, 3}, {99999, 3}};
    for (const auto& [score, stars] : cases) EXPECT_EQ(stat_.StarRank(score), stars) << score;
}
