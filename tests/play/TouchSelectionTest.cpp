/*
 * Tests how a pointer moving over the board builds, cuts, drops or executes a chain. The fixture
 * starts a game on a fixed board, and the tests press, move and release at cell centres or exact
 * points, then read the selected cells, the beams between them and the sprites. A chain of n cells
 * has n - 1 beams, and the two must shrink together. Mouse and touch input are both fed through
 * the engine, so they take the same path as a player's.
 */
#include <gtest/gtest.h>

#include "effects/ObjectPool.h"
#include "level/ObjectKind.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace {

// Rows of fixed colours; the tests below pick out the cells they are about.
//   col:  0  1  2  3  4  5
const std::vector<std::string> kBoard = {
    "61 61 61 61 62 63",  // 0: four blue in a row
    "62 63 64 65 62 63",  // 1
    "63 62 65 64 63 62",  // 2
    "62 63 64 62 65 61",  // 3: red at (3, 2)
    "65 64 62 64 61 63",  // 4: blue-green at (4, 2), red at (4, 3)
    "63 62 64 34 35 62",  // 5: red at (5, 2), crystals of red (5, 3) and yellow (5, 4)
    "5 61 63 62 65 64",   // 6: ice at (6, 0)
    "62 65 62 63 64 65",  // 7
};

LevelSpec level() {
    LevelSpec spec;
    spec.colors = 5;
    spec.grid = kBoard;
    return spec;
}

class TouchSelection : public ::testing::Test {
protected:
    // Play must be open before the first press, so each test begins on a started game.
    TouchSelection() : game(level()) { game.start(); }
    ChainPath& chain() { return game.play().SelectedMonsterList; }
    std::string spriteAt(CellPos cell) { return game.at(cell.first, cell.second)->mainSprite->sprite->name; }
    // Runs a frame for each phase, so that the game sees Began, Moved and Ended one at a time and
    // not all at once.
    void touch(int row, int col, Input::TouchPhase phase) {
        game.engine().input().injectTouch({0, game.screenOf(game.cellCentre(row, col)), phase});
        game.runFrame();
    }
    GameFixture game;
};

}  // namespace

TEST_F(TouchSelection, OnlyTheInnerSquareOfACellReacts) {
    // The left edge of column 2; the offsets below are measured from it across cell (3, 2).
    const float left = game.board().BoardRoot->position().x + 2 * MapController::GRID_SIZE;
    const float y = game.cellCentre(3, 2).y;
    const struct {
        // A cell is 0.74 wide: 0.05 is too near the left edge, 0.7 is only 0.04 from the right
        // one, and 0.2 lies inside.
        float fromLeftEdge;
        bool accepted;
    } cases[] = {{0.05f, false}, {0.2f, true}, {0.7f, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fromLeftEdge);
        game.pressAt({left + c.fromLeftEdge, y, 0.0f});
        EXPECT_EQ(chain().size(), c.accepted ? 1u : 0u);
        // A chain of one is dropped on release, which clears the way for the next case.
        game.release();
        game.runUntilIdle();
    }
}

TEST_F(TouchSelection, DiagonalNeighboursLinkAndTheBeamJoinsAtTheEndOfTheFrame) {
    game.dragThrough({{3, 2}, {4, 3}});
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(game.play().SelectionLineList.size(), 1u);
    EXPECT_EQ(game.play().SelectionTargetList.size(), 1u);
    EXPECT_TRUE(game.play().SelectionLineList[0]->activeSelf());
    EXPECT_EQ(game.soundsPlayed().back(), "sfxConnect");
    // The cell holds code 64, and colour numbers start from 0 at code 61, hence 3.
    EXPECT_EQ(spriteAt(chain()[0]), "MonsterSelected-3");
}

TEST_F(TouchSelection, TheChainGrowsFromItsEndNotFromThePointer) {
    game.dragThrough({{3, 2}, {4, 2}, {5, 2}});  // (5, 2) is two rows from the chain's end
    EXPECT_EQ(chain().size(), 1u);
    // The pointer's last cell is remembered even when it did not join the chain.
    EXPECT_EQ(game.play().LastSelectedMonster, CellPos(5, 2));
    game.moveTo(4, 3);  // adjacent to the end (3, 2): still joins
    EXPECT_EQ(chain().size(), 2u);
}

TEST_F(TouchSelection, MovingBackCutsTheChainWithItsBeams) {
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}});
    ASSERT_EQ(chain().size(), 4u);
    // Kept before the cut, because the list forgets the beam; a cut beam is switched off and not
    // destroyed, so the pointer can still be read afterwards.
    GameObject* lastBeam = game.play().SelectionLineList.back();
    // Jumps over (0, 2) straight to the second cell; everything after the cell returned to is cut,
    // so two cells go at once.
    game.moveTo(0, 1);
    EXPECT_EQ(chain().size(), 2u);
    EXPECT_EQ(game.play().SelectionLineList.size(), 1u);
    EXPECT_EQ(game.play().SelectionTargetList.size(), 1u);
    EXPECT_FALSE(lastBeam->activeSelf());
    EXPECT_EQ(game.at(0, 3)->mainSprite->sprite->name, "MonsterNormal-0");
    game.moveTo(0, 0);
    EXPECT_EQ(chain().size(), 1u);
    EXPECT_TRUE(game.play().SelectionLineList.empty());
}

TEST_F(TouchSelection, LeavingTheEndForAnotherColourAndComingBackChangesNothing) {
    // (1, 3) is yellow and cannot join. Coming back to (0, 3) returns to the chain's own last
    // cell, so there is nothing after it to cut.
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {1, 3}, {0, 3}});
    EXPECT_EQ(chain().size(), 4u);
    EXPECT_EQ(game.play().SelectionLineList.size(), 3u);
}

TEST_F(TouchSelection, IceStartsNothingButTheDragStartsAtTheFirstSelectablePiece) {
    // The press stays down although nothing was selected, which lets the move to (6, 1) begin the
    // chain.
    game.press(6, 0);
    EXPECT_TRUE(chain().empty());
    game.moveTo(6, 1);
    ASSERT_EQ(chain().size(), 1u);
    EXPECT_EQ(chain()[0], CellPos(6, 1));
}

TEST_F(TouchSelection, CrystalsJoinChainsOfTheirOwnColourOnly) {
    // The red crystal at (5, 3) joins the red monster; the yellow one at (5, 4) is next to it but
    // is refused for its colour.
    game.dragThrough({{4, 3}, {5, 3}, {5, 4}});
    ASSERT_EQ(chain().size(), 2u);
    EXPECT_EQ(game.at(chain()[1].first, chain()[1].second)->ObjectID(), Crystal);
}

TEST_F(TouchSelection, PointsJustOutsideTheTopAndLeftEdgesMapToTheFirstRowAndColumn) {
    const Vector3 corner = game.board().BoardRoot->position();
    // Half a cell is 0.37, so this point is centred on column 0 but half a cell above the board.
    game.pressAt({corner.x + 0.37f, corner.y + 0.37f, 0.0f});  // above cell (0, 0)
    ASSERT_EQ(chain().size(), 1u);
    EXPECT_EQ(chain()[0], CellPos(0, 0));
    game.release();
    game.runUntilIdle();
    // Half a cell and one whole cell down gives the middle of row 1, while x is half a cell left
    // of the board.
    game.pressAt({corner.x - 0.37f, corner.y - 0.37f - 0.74f, 0.0f});  // left of cell (1, 0)
    ASSERT_EQ(chain().size(), 1u);
    EXPECT_EQ(chain()[0], CellPos(1, 0));
}

TEST_F(TouchSelection, ShortChainIsDroppedWithoutEffect) {
    const auto before = game.rows();
    const int moves = game.stat().LimitCount;
    game.dragThrough({{0, 0}, {0, 1}});
    game.release();
    EXPECT_TRUE(chain().empty());
    EXPECT_FALSE(game.play().isOnProcess);
    EXPECT_EQ(game.rows(), before);
    // A dropped chain must not cost a move either.
    EXPECT_EQ(game.stat().LimitCount, moves);
    EXPECT_EQ(game.at(0, 0)->mainSprite->sprite->name, "MonsterNormal-0");
}

TEST_F(TouchSelection, AReleaseMissedDuringAPauseDropsTheChainAndANewTouchStartsAfresh) {
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}});
    game.engine().input().injectBackKey();
    game.runFrame();
    ASSERT_TRUE(game.play().isPaused);
    game.release();  // lifted while paused: the step does not read it
    EXPECT_EQ(chain().size(), 3u);
    game.engine().input().injectBackKey();
    game.runFrame();
    EXPECT_FALSE(game.play().isPaused);
    game.runFrame();  // the first step after the pause finds no pointer down
    EXPECT_TRUE(chain().empty());
    EXPECT_EQ(game.at(0, 2)->mainSprite->sprite->name, "MonsterNormal-0");
    game.press(3, 2);
    ASSERT_EQ(chain().size(), 1u);
    EXPECT_EQ(chain()[0], CellPos(3, 2));
    // Three blue monsters would have scored if the late release had executed the chain, so a score
    // of 0 shows it was only dropped.
    EXPECT_EQ(game.score(), 0);
}

TEST_F(TouchSelection, ACancelledTouchEndsTheChainWithoutExecutingIt) {
    touch(0, 0, Input::TouchPhase::Began);
    touch(0, 1, Input::TouchPhase::Moved);
    touch(0, 2, Input::TouchPhase::Moved);
    // Three cells are enough to execute, so the empty result below comes from the cancel and not
    // from a chain that is too short.
    ASSERT_EQ(chain().size(), 3u);
    touch(0, 2, Input::TouchPhase::Canceled);
    EXPECT_TRUE(chain().empty());
    EXPECT_TRUE(game.play().SelectionLineList.empty());
    EXPECT_FALSE(game.play().isOnProcess);
    EXPECT_EQ(game.score(), 0);
}

TEST_F(TouchSelection, TouchesDriveChainsLikeTheMouse) {
    touch(0, 0, Input::TouchPhase::Began);
    touch(0, 1, Input::TouchPhase::Moved);
    touch(0, 2, Input::TouchPhase::Moved);
    touch(0, 2, Input::TouchPhase::Ended);
    EXPECT_TRUE(game.play().isOnProcess);
    game.runUntilIdle();
    // Three monsters in a chain are worth 300 points.
    EXPECT_EQ(game.score(), 300);
}

TEST_F(TouchSelection, PressAndReleaseInOneFrameLeaveNoChainBehind) {
    game.engine().input().injectMouseDown(game.screenOf(game.cellCentre(0, 0)));
    game.engine().input().injectMouseUp(game.screenOf(game.cellCentre(0, 0)));
    game.runFrame();
    // The second frame gives a chain left open by the first one time to be noticed and dropped.
    game.runFrame();
    EXPECT_TRUE(chain().empty());
}
