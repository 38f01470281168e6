/*
 * Drives the play controller through the life of a level: the clock, pausing, winning, the bonus
 * stars and the ways to lose. Each test builds a game from a small level, steps whole frames at 60
 * to the second and reads the state, the sounds played and the stars on the board. Victory and
 * failure are recognised by their sounds, which come some time after isEnded is set. Several tests
 * set a field by hand to reach a state that would otherwise take a whole game.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/ChainFinder.h"
#include "support/GameFixture.h"

namespace {

const std::vector<std::string> kOpen(8, "0 0 0 0 0 0");

// A limitType of 0 counts moves and 1 counts seconds. The game adds an allowance to the limit, 5
// moves or 15 seconds, so -3 gives 2 moves and -13 gives 2 seconds. With no objectives given, the
// level counts as already met.
LevelSpec level(int limitType, int limit, std::array<int, 9> objectives = {}) {
    LevelSpec spec;
    spec.colors = 3;
    spec.grid = kOpen;
    spec.limitType = limitType;
    spec.limit = limit;
    spec.objectives = objectives;
    return spec;
}

// Stars that have done their work are still counted, so the number only grows through the bonus
// and can be compared with the moves or seconds that were left.
int starsOnBoard(GameFixture& game) { return static_cast<int>(game.board().StarRoot->children().size()); }

int count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace

TEST(PlayController, APauseKeepsThePartOfASecondAlreadyCounted) {
    GameFixture game(level(1, -13));  // 2 seconds after the allowance
    game.play().StartTheGame();
    ASSERT_EQ(game.stat().LimitCount, 2);
    ASSERT_EQ(game.stat().TimeLimitCounter, 1);
    // The counter starts at 1 and rises by one a frame, so 29 frames bring it to 30; a second has
    // passed when it reaches 60.
    game.runFrames(29);
    ASSERT_EQ(game.stat().TimeLimitCounter, 30);
    game.play().PauseGame();
    game.runFrames(300);
    EXPECT_EQ(game.stat().TimeLimitCounter, 30);
    EXPECT_EQ(game.stat().LimitCount, 2);
    game.play().PauseGame();
    // 30 + 29 = 59, one short of a second. Had the pause reset the counter, the frame after these
    // could not take the second off.
    game.runFrames(29);
    EXPECT_EQ(game.stat().LimitCount, 2);
    game.runFrame();
    EXPECT_EQ(game.stat().LimitCount, 1);
}

TEST(PlayController, TimeRunningOutEndsTheLevelInThatFrame) {
    for (const bool objectivesMet : {false, true}) {
        SCOPED_TRACE(objectivesMet);
        std::array<int, 9> objectives{};
        // Far more than one second can collect, so this round must end in failure.
        if (!objectivesMet) objectives[5] = 100000;
        GameFixture game(level(1, -14, objectives));  // 1 second
        game.play().StartTheGame();
        // From 1, 58 frames reach 59; the next one completes the only second and must end the
        // level at once.
        game.runFrames(58);
        EXPECT_FALSE(game.play().isEnded);
        game.runFrame();
        EXPECT_EQ(game.stat().LimitCount, 0);
        EXPECT_TRUE(game.play().isEnded);
        // Four seconds outlast the victory banner's three, so either ending has played its sound
        // by now.
        game.runFrames(60 * 4);
        EXPECT_EQ(count(game.soundsPlayed(), objectivesMet ? "sfxVictory" : "sfxFailed"), 1);
    }
}

TEST(PlayController, TheBackKeyPausesAndResumesOnlyWhilePlaying) {
    GameFixture game(level(0, 20));
    game.engine().input().injectBackKey();
    game.runFrame();
    EXPECT_FALSE(game.play().isPaused);  // not started
    EXPECT_FALSE(game.play().PauseGame());
    game.start();
    game.engine().input().injectBackKey();
    game.runFrame();
    EXPECT_TRUE(game.play().isPaused);
    game.engine().input().injectBackKey();
    game.runFrame();
    EXPECT_FALSE(game.play().isPaused);
    // Set by hand, with no banner or popup running, so that only the back key's own check is
    // tested.
    game.play().isEnded = true;
    game.engine().input().injectBackKey();
    game.runFrame();
    EXPECT_FALSE(game.play().isPaused);
}

TEST(PlayController, VictoryWithNoMovesLeftGoesStraightToThePopup) {
    GameFixture game(level(0, 20));
    game.start();
    game.stat().LimitCount = 0;
    game.play().FinishGame(true);
    // One frame short of the banner's 3 seconds (180 frames); the two that follow carry it past
    // the end.
    game.runFrames(179);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 0);
    game.runFrames(2);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 1);
    EXPECT_EQ(starsOnBoard(game), 0);
}

TEST(PlayController, FiveMovesLeftBecomeFiveBonusStarsInTwoBatches) {
    GameFixture game(level(0, 20));
    game.start();
    game.stat().LimitCount = 5;
    game.play().FinishGame(true);
    game.runFrames(180 + 1);  // the banner's 3 seconds
    EXPECT_EQ(starsOnBoard(game), 1);
    // Stars of one batch come 0.05 s apart, which is 3 frames.
    game.runFrames(3);
    EXPECT_EQ(starsOnBoard(game), 2);
    game.runFrames(3);
    EXPECT_EQ(starsOnBoard(game), 3);
    // Each star uses up one move as it appears: 5 - 3 = 2 are left for the second batch.
    EXPECT_EQ(game.stat().LimitCount, 2);
    game.runFrames(60 + 12);  // 0.05 + 0.3 + 0.85 s: the second batch begins
    EXPECT_EQ(starsOnBoard(game), 4);
    game.runFrames(3);
    EXPECT_EQ(starsOnBoard(game), 5);
    EXPECT_EQ(game.stat().LimitCount, 0);
    game.runFrames(60 + 8);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 1);
    EXPECT_EQ(starsOnBoard(game), 5);
}

TEST(PlayController, FortySecondsLeftBecomeFortyStarsInFourteenBatches) {
    GameFixture game(level(1, 60));
    game.start();
    game.stat().LimitCount = 40;
    game.play().FinishGame(true);
    int drops = 0;
    bool wasFalling = false;
    // Ends at the victory sound; the 40 seconds of frames are only a guard against a bonus that
    // never finishes.
    for (int frame = 0; frame < 60 * 40 && count(game.soundsPlayed(), "sfxVictory") == 0; ++frame) {
        game.runFrame();
        bool falling = false;
        // The top row tells whether the board is falling: a cell there is empty, or its piece is
        // still above its resting height of 0.
        for (int c = 0; c < 6; ++c)
            falling = falling || game.at(0, c) == nullptr || game.at(0, c)->transform().localPosition().y > 0;
        // Counts only the change from still to falling, so a drop that lasts many frames counts
        // once.
        if (falling && !wasFalling) ++drops;
        wasFalling = falling;
    }
    EXPECT_EQ(starsOnBoard(game), 40);
    EXPECT_EQ(game.stat().LimitCount, 0);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 1);
    // Batches hold up to three stars, so 40 make 13 full batches and one of a single star.
    EXPECT_GE(drops, 14);
}

TEST(PlayController, ALevelPlaysThroughToTheLastBonusStar) {
    std::array<int, 9> objectives{};
    objectives[0] = 6;
    GameFixture game(level(0, 10, objectives), 11);
    game.start();
    int chains = 0;
    // A limit of 10 plus the allowance gives 15 moves, so the guard never stops the loop while
    // moves remain.
    while (!game.play().isEnded && chains < 15) {
        auto path = findChain(game.board());
        ASSERT_FALSE(path.empty());
        game.chain(path);
        ++chains;
    }
    ASSERT_TRUE(game.play().isEnded);
    const int scoreAtWin = game.score();
    // Read before the bonus runs, because the bonus counts the remaining moves down to nothing.
    const int movesLeft = game.stat().LimitCount;
    ASSERT_GT(movesLeft, 0);
    game.runFrames(60 * 30);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 1);
    EXPECT_EQ(starsOnBoard(game), movesLeft);
    EXPECT_GT(game.score(), scoreAtWin + movesLeft * 300);  // blasts of one batch may overlap
    EXPECT_GE(game.stat().GetResource(0), 6);
}

TEST(PlayController, ALevelPlaysThroughToFailure) {
    std::array<int, 9> objectives{};
    objectives[5] = 1000000;
    GameFixture game(level(0, -3, objectives), 12);  // 2 moves
    game.start();
    for (int move = 0; move < 2; ++move) game.chain(findChain(game.board()));
    EXPECT_TRUE(game.play().isEnded);
    game.runFrames(10);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxFailed"), 1);
    EXPECT_EQ(count(game.soundsPlayed(), "sfxVictory"), 0);
}

TEST(PlayController, ABoardThatCanNeverMoveAgainEndsTheLevelAsLost) {
    std::array<int, 9> objectives{};
    objectives[0] = 50;
    // Two monsters among ice: no chain, however they are shuffled or coloured.
    LevelSpec spec = level(0, 20, objectives);
    // The two zeros are monsters side by side, and a chain needs three, so no colouring can help.
    spec.grid = {"0 0 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5",
                 "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5"};
    GameFixture game(spec);
    game.start();
    game.play().isOnProcess = true;  // as after a chain: the board falls, refills and checks
    game.board().startSequence(game.board().DropObjectsToBottom());
    game.runUntilIdle();
    EXPECT_TRUE(game.board().NoMovePossible);
    EXPECT_TRUE(game.play().isEnded);
    EXPECT_EQ(game.play().result, GameplayController::Result::Lost);
    // Moves are left over, which shows that the stuck board ended the level and not the limit.
    EXPECT_GT(game.stat().LimitCount, 0);
}

// Five colours laid so that no two neighbours match, in any of the eight directions.
static std::vector<std::string> boardWithoutAChain() {
    std::vector<std::string> rows;
    for (int row = 0; row < 8; ++row) {
        std::string line;
        // Going right changes the colour by 1, down by 2, down-right by 3 and down-left by 1, none
        // of them a multiple of 5. Row 0 begins 61 62 63 and row 1 begins 63 64 65.
        for (int col = 0; col < 6; ++col) line += (col ? " " : "") + std::to_string(61 + (col + 2 * row) % 5);
        rows.push_back(line);
    }
    return rows;
}

TEST(PlayController, ADealtBoardWithoutAChainIsShuffledBeforePlayOpens) {
    GameFixture game(fiveColourLevel(boardWithoutAChain()));
    game.start();
    EXPECT_TRUE(game.board().HasAvailableMove());
    EXPECT_FALSE(game.board().NoMovePossible);
    EXPECT_FALSE(game.play().isEnded);
}

TEST(PlayController, ADealtBoardThatNoShuffleCanMoveIsLostAsPlayOpens) {
    LevelSpec spec = fiveColourLevel({"0 0 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5",
                                      "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5"});
    GameFixture game(spec);
    game.start();
    game.runUntilIdle();
    EXPECT_TRUE(game.board().NoMovePossible);
    EXPECT_TRUE(game.play().isEnded);
    EXPECT_EQ(game.play().result, GameplayController::Result::Lost);
}

TEST(PlayController, AnEarlierPassWithoutAMoveDoesNotEndALevelThatCanMoveAgain) {
    std::array<int, 9> objectives{};
    objectives[0] = 50;
    GameFixture game(level(0, 20, objectives));
    game.start();
    ASSERT_TRUE(game.board().HasAvailableMove());
    // As after a pass of this settle whose reshuffle found nothing, before an egg or a refill
    // opened the board again.
    game.board().NoMovePossible = true;
    // Marked busy before the sequence starts, as a real chain would do; runUntilIdle then has
    // something to wait for, and the settle must clear the mark itself.
    game.play().isOnProcess = true;
    game.board().startSequence(game.board().DropObjectsToBottom());
    game.runUntilIdle();
    EXPECT_FALSE(game.board().NoMovePossible);
    EXPECT_FALSE(game.play().isEnded);
    EXPECT_FALSE(game.play().isOnProcess);
    EXPECT_EQ(game.play().result, GameplayController::Result::Playing);
}
