/*
 * Checks when the board sees a possible move and what RerollMap does when there is none. A move is
 * three linked, selectable pieces of one colour, with diagonals counting as links. RerollMap first
 * has swapping to work with, then new colours, and it sets NoMovePossible if neither can help.
 * Cells change within the call, while the sprites glide home over the following frames.
 */
#include <gtest/gtest.h>

#include "level/ObjectKind.h"
#include "support/GameFixture.h"

namespace {

// A board of blocked cells around the few pieces a case is about.
std::vector<std::string> sparse(std::vector<std::string> topRows) {
    while (topRows.size() < 8) topRows.push_back("1 1 1 1 1 1");
    return topRows;
}

// The rows given are the top of the board; sparse fills the rest with blocked cells, so nothing
// else can form a move.
struct MoveCase {
    const char* name;
    std::vector<std::string> rows;
    bool hasMove;
};

}  // namespace

// In the ice case both the monsters (64) and the three layers of the ice read as colour 3, so only
// the ice not being selectable prevents the link. In the last case the third piece is cut off by a
// blocked cell.
TEST(MoveDetection, LinkedGroupsOfThreeSelectablePiecesOfOneColour) {
    const MoveCase cases[] = {
        {"diagonal of three", {"61 1 1 1 1 1", "1 61 1 1 1 1", "1 1 61 1 1 1"}, true},
        {"two monsters and a crystal of their colour", {"63 33 63 1 1 1"}, true},
        {"a bomb between two monsters of its colour", {"62 72 62 1 1 1"}, true},
        {"ice between two monsters", {"64 5 64 1 1 1"}, false},
        {"a crystal of another colour", {"63 34 63 1 1 1"}, false},
        {"two in a row and one two cells away", {"65 65 1 65 1 1"}, false},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        GameFixture game(fiveColourLevel(sparse(c.rows)));
        EXPECT_EQ(game.board().HasAvailableMove(), c.hasMove);
    }
}

TEST(MoveDetection, AnEggBetweenTwoMonstersIsNoLink) {
    GameFixture game(fiveColourBoard({"M3 E M3 # # #", "# # # # # #", "# # # # # #", "# # # # # #", "# # # # # #",
                                      "# # # # # #", "# # # # # #", "# # # # # #"}));
    EXPECT_FALSE(game.board().HasAvailableMove());
}

TEST(Reshuffle, KeepsFixedPiecesAndEndsWithAMove) {
    // Four colours in a checker of columns: no three of one colour touch.
    std::vector<std::string> grid = {"61 62 61 62 5 33",  "63 64 63 64 41 1",  "61 62 61 62 61 62",
                                     "63 64 63 64 63 64", "61 62 61 62 61 62", "63 64 63 64 63 64",
                                     "61 62 61 62 61 62", "63 64 63 64 63 64"};
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        GameFixture game(fiveColourLevel(grid), seed);
        // Without this the reshuffle could pass by leaving a board that already had a move.
        ASSERT_FALSE(game.board().HasAvailableMove());
        MonsterController* ice = game.at(0, 4);
        MonsterController* crystal = game.at(0, 5);
        MonsterController* shovel = game.at(1, 4);
        // Drops the sounds recorded so far, so the list compared below holds those of RerollMap
        // alone.
        game.engine().headlessAudio()->clear();
        game.board().RerollMap();
        EXPECT_TRUE(game.board().HasAvailableMove());
        EXPECT_EQ(game.at(0, 4), ice);
        EXPECT_EQ(game.at(0, 5), crystal);
        EXPECT_EQ(game.at(1, 4), shovel);
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c) {
                if (MonsterController* p = game.at(r, c)) {
                    // The coordinates stored in the piece have to follow the swap, or the piece
                    // and the grid would disagree about where it stands.
                    EXPECT_EQ(p->_positionX, r);
                    EXPECT_EQ(p->_positionY, c);
                }
            }
        EXPECT_EQ(game.soundsPlayed(), std::vector<std::string>{"sfxNoMoreMove"});
        // 0.4 s is 24 frames, and one more lets the last step land.
        game.runFrames(25);  // everyone is home after 0.4 s
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 6; ++c) {
                if (MonsterController* p = game.at(r, c)) {
                    EXPECT_LT(Vector3::distance(p->transform().localPosition(), MapController::CellCenter(r, c)),
                              1e-4f);
                }
            }
    }
}

TEST(Reshuffle, BoardWithoutAnyPossibleMoveGivesUpInsteadOfHanging) {
    // Two monsters, everything else ice: no arrangement and no colouring makes a chain of three.
    GameFixture game(fiveColourLevel({"61 61 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5",
                                      "5 5 5 5 5 5", "5 5 5 5 5 5", "5 5 5 5 5 5"}));
    // The call has to return by itself here; trying until a move appears would run forever.
    game.board().RerollMap();
    EXPECT_TRUE(game.board().NoMovePossible);
    EXPECT_FALSE(game.board().HasAvailableMove());
}

TEST(Reshuffle, TooFewOfEachColourGetsNewColours) {
    // Three movable pieces of three colours: swapping cannot help, new colours can.
    GameFixture game(fiveColourLevel(sparse({"61 62 63 1 1 1"})));
    game.board().RerollMap();
    EXPECT_FALSE(game.board().NoMovePossible);
    // With three movable cells in a row, the one way to get a move is for all three to end up with
    // the same colour.
    EXPECT_TRUE(game.board().HasAvailableMove());
}
