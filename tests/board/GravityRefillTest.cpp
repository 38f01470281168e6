/*
 * Checks how gaps close after pieces are removed: what stands above falls, new pieces enter from
 * the top, and eggs at the bottom are collected. The tests open gaps with KillMonsterAt and then
 * start DropObjectsToBottom themselves. The grid is already rearranged when startSequence returns,
 * while the sprites need frames to arrive, so cell contents are checked at once and positions
 * after runFrames, at 60 frames a second. Rows count from 0 at the top, so row 7 is the bottom.
 */
#include <gtest/gtest.h>

#include "level/ObjectKind.h"
#include "support/GameFixture.h"

namespace {

bool near(const Vector3& a, const Vector3& b) { return Vector3::distance(a, b) < 1e-4f; }

}  // namespace

TEST(GravityRefill, BottomGapPullsTheColumnDownOneRowAndDropsANewPieceInFromAbove) {
    GameFixture game(fiveColourLevel(kMixedBoard));
    std::vector<MonsterController*> column;
    column.reserve(7);
    // Pointers taken before the kill let the check below show that the same objects moved down,
    // not that similar ones took their place.
    for (int r = 0; r < 7; ++r) column.push_back(game.at(r, 2));
    game.board().KillMonsterAt(7, 2, -1);
    game.board().startSequence(game.board().DropObjectsToBottom());
    for (int r = 0; r < 7; ++r) EXPECT_EQ(game.at(r + 1, 2), column[static_cast<std::size_t>(r)]);
    MonsterController* fresh = game.at(0, 2);
    ASSERT_NE(fresh, nullptr);
    EXPECT_GT(fresh->transform().localPosition().y, 4.0f);  // it starts 8 rows up, off the board

    game.runFrames(3);  // a row's fall takes 0.1 s
    EXPECT_FALSE(near(column[0]->transform().localPosition(), MapController::CellCenter(1, 2)));
    game.runFrames(3);
    EXPECT_TRUE(near(column[0]->transform().localPosition(), MapController::CellCenter(1, 2)));
    // With the 6 frames before, this makes 33, or 0.55 s, just short of the landing; the 4 that
    // follow make 37, just past the 36 frames of 0.6 s.
    game.runFrames(27);  // the new piece's drop takes 0.6 s whatever the distance
    EXPECT_FALSE(near(fresh->transform().localPosition(), MapController::CellCenter(0, 2)));
    game.runFrames(4);
    EXPECT_TRUE(near(fresh->transform().localPosition(), MapController::CellCenter(0, 2)));
}

TEST(GravityRefill, PiecesFallPastIceAndBlockedCells) {
    std::vector<std::string> grid = kMixedBoard;
    grid[6] = "62 63 5 65 61 62";
    grid[3] = "64 65 61 1 63 64";
    GameFixture game(fiveColourLevel(grid));
    MonsterController* aboveIce = game.at(5, 2);
    MonsterController* aboveBlock = game.at(2, 3);
    game.board().KillMonsterAt(7, 2, -1);
    // Opens rows 4 to 7 of column 3 beneath the blocked cell (3, 3), so the piece at (2, 3) must
    // pass that cell and fall five rows.
    for (int r = 4; r <= 7; ++r) game.board().KillMonsterAt(r, 3, -1);
    game.board().startSequence(game.board().DropObjectsToBottom());
    EXPECT_EQ(game.at(7, 2), aboveIce);
    EXPECT_EQ(game.at(6, 2)->ObjectID(), Ice);
    EXPECT_EQ(game.at(7, 3), aboveBlock);
    EXPECT_EQ(game.at(3, 3), nullptr);
    game.runFrames(13);  // two rows: 0.2 s
    EXPECT_TRUE(near(aboveIce->transform().localPosition(), MapController::CellCenter(7, 2)));
}

TEST(GravityRefill, RefillClearsMarksAndFillsEveryOpenEmptyCell) {
    std::vector<std::string> grid = kMixedBoard;
    grid[0] = "1 62 63 64 65 2";
    GameFixture game(fiveColourLevel(grid));
    game.board().MarkChain({{4, 4}});  // left standing by its chain
    // Column 0 is capped by a blocked cell, so its seven gaps fill only if new pieces can come in
    // past it.
    for (int r = 1; r < 8; ++r) game.board().KillMonsterAt(r, 0, -1);
    game.board().startSequence(game.board().DropObjectsToBottom());
    for (int r = 1; r < 8; ++r) EXPECT_NE(game.at(r, 0), nullptr);
    EXPECT_EQ(game.at(0, 0), nullptr);
    EXPECT_EQ(game.at(0, 5), nullptr);
    EXPECT_FALSE(game.board().Model().at(4, 4).MarkedToKill);
}

TEST(GravityRefill, EggAtTheBottomIsCollectedAndAnotherPassFollows) {
    std::array<int, 9> objectives{};
    objectives[7] = 1;
    GameFixture game(fiveColourBoard(mixedBoard({{7, 4, "E"}}), objectives));
    game.start();
    game.board().KillMonsterAt(0, 0, -1);
    // The test starts the sequence itself, so it raises the flag itself; the checks below then see
    // it stay up through the second pass and drop once the board is idle.
    game.play().isOnProcess = true;
    game.board().startSequence(game.board().DropObjectsToBottom());
    game.runFrames(61);  // the pass waits a second, then looks at the bottom
    EXPECT_EQ(game.at(7, 4)->ObjectID() == Egg, false);
    EXPECT_TRUE(game.play().isOnProcess);  // a second pass is running
    game.runUntilIdle();
    EXPECT_FALSE(game.play().isOnProcess);
    game.runFrames(120);
    EXPECT_EQ(game.stat().GetResource(7), 1);
}

TEST(GravityRefill, EggAboveACrystalWaits) {
    GameFixture game(fiveColourBoard(mixedBoard({{6, 2, "E"}, {7, 2, "C0"}})));
    EXPECT_FALSE(game.board().KillEggInBottom());
    EXPECT_EQ(game.at(6, 2)->ObjectID(), Egg);
}

TEST(GravityRefill, EggsComeOutOneAtATimeAndNeverMoreThanFourOnTheBoard) {
    std::array<int, 9> objectives{};
    objectives[7] = 5;
    std::vector<std::string> grid = kMixedBoard;
    grid[7] = "31 31 31 31 31 31";  // crystals keep every egg on the board
    GameFixture game(fiveColourLevel(grid, objectives), 5);
    int released = 0;
    // One of the five eggs has to stay in the pool, so the pool condition does not end the loop
    // and all 200 passes run.
    for (int pass = 0; pass < 200 && game.board().Model().eggPool > 0; ++pass) {
        for (int c = 0; c < 6; ++c)
            if (game.at(0, c) && game.at(0, c)->ObjectID() != Egg) game.board().KillMonsterAt(0, c, -1);
        game.board().startSequence(game.board().DropObjectsToBottom());
        game.runFrames(70);
        int eggs = 0;
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c) eggs += game.at(r, c) && game.at(r, c)->ObjectID() == Egg;
        EXPECT_LE(eggs, 4);
        released = eggs;
    }
    EXPECT_EQ(released, 4);
    EXPECT_EQ(game.board().Model().eggPool, 1);
}
