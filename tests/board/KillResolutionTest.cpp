/*
 * Checks what removing one piece does to the score, its neighbours, the sounds and the effects.
 * Each test builds a board with a few chosen pieces, calls KillMonsterAt directly and reads the
 * result, mostly without running a frame, because the removal and the score take effect within the
 * call. A worth of -1 leaves the cell's own 100 points in force, while a positive one replaces it.
 * MarkChain has to come before the kill where the piece is meant to belong to a chain, since the
 * marks decide what is hit again.
 */
#include <gtest/gtest.h>

#include "effects/ObjectPool.h"
#include "level/ObjectKind.h"
#include "platform/Animator.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace {

// Blocked and water cells hold no piece either and would be counted, so the total equals the
// pieces removed only on a board that starts full.
int countEmpty(GameFixture& game) {
    int empty = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) empty += game.at(r, c) == nullptr;
    return empty;
}

// The list of sounds keeps growing during a test, so an unchanged count after a second kill means
// that no new sound was played.
int countPlayed(GameFixture& game, const std::string& clip) {
    const auto names = game.soundsPlayed();
    return static_cast<int>(std::count(names.begin(), names.end(), clip));
}

// Effect holders showing a one-shot beam right now.
std::vector<GameObject*> beamsShowing(GameFixture& game, const std::string& state) {
    std::vector<GameObject*> found;
    // The state name alone is not enough: an object that is switched off, itself or through a
    // parent, is left out even if its animator still reports the beam's state.
    for (GameObject* obj : game.engine().sceneOrder())
        if (auto* a = obj->getComponent<Animator>(); a && obj->activeInHierarchy() && a->currentState() == state)
            found.push_back(obj);
    return found;
}

}  // namespace

// The bomb counts its own 100 and each neighbour 200, so the total is 1600 + 100 = 1700.
TEST(KillResolution, BombTakesItsEightNeighboursAtDoubleWorth) {
    GameFixture game(fiveColourBoard(mixedBoard({{2, 2, "B1"}})));
    game.board().KillMonsterAt(2, 2, -1);
    EXPECT_EQ(game.score(), 8 * 200 + 100);
    for (int r = 1; r <= 3; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(game.at(r, c), nullptr) << r << "," << c;
    EXPECT_EQ(countEmpty(game), 9);
    EXPECT_EQ(countPlayed(game, "sfxBomb"), 1);
}

TEST(KillResolution, MarkedHorizontalBlitzClearsItsRowAndShowsItsBeamAtItsHeight) {
    GameFixture game(fiveColourBoard(mixedBoard({{2, 3, "H0"}})));
    // Read before the kill, because the cell is empty afterwards and there is no piece left to
    // ask.
    const float height = game.at(2, 3)->transform().position().y;
    game.board().MarkChain({{2, 3}});  // as a piece of the chain being executed
    game.board().KillMonsterAt(2, 3, -1);
    EXPECT_EQ(game.score(), 5 * 200 + 100);
    for (int c = 0; c < 6; ++c) EXPECT_EQ(game.at(2, c), nullptr);
    const auto beams = beamsShowing(game, "BlitzHExecute");
    ASSERT_EQ(beams.size(), 1u);
    // The beam is centred on x = 0 although the blitz stands in column 3; only its height comes
    // from the piece.
    EXPECT_NEAR(beams[0]->transform().position().x, 0.0f, 1e-5);
    EXPECT_NEAR(beams[0]->transform().position().y, height, 1e-5);
    EXPECT_EQ(countPlayed(game, "sfxBlitz"), 1);
}

TEST(KillResolution, VerticalBlitzSetsOffABombInItsColumn) {
    // Column 2 holds the blitz at the top and a bomb at row 4.
    GameFixture game(fiveColourBoard(mixedBoard({{0, 2, "V0"}, {4, 2, "B1"}})));
    game.board().MarkChain({{0, 2}});
    // The column is cleared from the top. Rows 1, 2, 3, 6 and 7 give 5 * 200, and the bomb at row
    // 4 gives 200. When it fires, (3, 2) is already gone, so seven neighbours remain at 400. With
    // the blitz's own 100 the sum is 4100.
    game.board().KillMonsterAt(0, 2, -1);
    // The column's 7 pieces at 200, less the bomb's own count, plus the bomb's neighbours that
    // are still there, (5, 2) of the column among them, at four times the blitz's worth.
    EXPECT_EQ(game.score(), 5 * 200 + 200 + 7 * 400 + 100);
    for (int r = 3; r <= 5; ++r)
        for (int c = 1; c <= 3; ++c) EXPECT_EQ(game.at(r, c), nullptr);
    EXPECT_NE(game.at(2, 1), nullptr);
}

TEST(KillResolution, IceLosesOneLayerPerChain) {
    GameFixture game(fiveColourBoard(mixedBoard({{0, 1, "I3"}, {0, 2, "M0"}, {1, 1, "M0"}})));
    MonsterController* ice = game.at(0, 1);
    game.board().MarkChain({{0, 0}, {0, 2}});
    game.board().KillMonsterAt(0, 0, -1);
    EXPECT_EQ(ice->ObjectColor(), 2);
    // The mark is what stops the second kill of this chain from taking another layer. The refill
    // pass clears the marks again.
    EXPECT_TRUE(game.board().Model().at(0, 1).MarkedToKill);
    EXPECT_EQ(ice->mainSprite->sprite->name, "Ice-2");
    EXPECT_EQ(countPlayed(game, "sfxIce"), 1);
    game.board().KillMonsterAt(0, 2, -1);  // the same chain's second neighbour
    EXPECT_EQ(ice->ObjectColor(), 2);
    EXPECT_EQ(countPlayed(game, "sfxIce"), 1);
    EXPECT_EQ(game.at(0, 1), ice);
}

TEST(KillResolution, LastIceLayerIsRemovedAndCollectedWhenAskedFor) {
    for (const bool asked : {true, false}) {
        SCOPED_TRACE(asked);
        std::array<int, 9> objectives{};
        objectives[8] = asked ? 3 : 0;
        // Without an ice objective the level asks for three pieces of another kind, so both runs
        // have something to collect.
        objectives[1] = asked ? 0 : 3;
        GameFixture game(fiveColourBoard(mixedBoard({{0, 1, "I1"}}), objectives));
        MonsterController* ice = game.at(0, 1);
        game.board().MarkChain({{0, 0}});
        game.board().KillMonsterAt(0, 0, -1);
        EXPECT_EQ(game.at(0, 1), nullptr);
        EXPECT_EQ(game.score(), 100 + 100);
        // The piece has left the grid but its object still exists, so the pointer taken earlier
        // can tell the two endings apart.
        EXPECT_EQ(ice->gameObject().activeSelf(), asked);  // flying to the panel, or exploded
        game.runFrames(120);
        EXPECT_EQ(game.stat().GetResource(8), asked ? 1 : 0);
    }
}

// All three pieces lie inside the bomb's 3 x 3 area, and each has to keep its cell.
TEST(KillResolution, AreasLeaveCrystalsShovelsAndEggsStanding) {
    GameFixture game(fiveColourBoard(mixedBoard({{1, 1, "C2"}, {1, 2, "S0"}, {2, 1, "B1"}, {3, 1, "E"}})));
    MonsterController* egg = game.at(3, 1);
    game.board().KillMonsterAt(2, 1, -1);
    EXPECT_EQ(game.at(1, 1)->ObjectID(), Crystal);
    EXPECT_EQ(game.at(1, 2)->ObjectID(), Shovel);
    EXPECT_EQ(game.at(3, 1), egg);
    EXPECT_EQ(game.board().Model().at(3, 1).PointSeed, 200);  // raised by the area, kept until removed
    EXPECT_FALSE(game.board().Model().at(3, 1).MarkedToKill);
}

TEST(KillResolution, ForcedWorthRemovesThreeLayerIceAtOnce) {
    GameFixture game(fiveColourBoard(mixedBoard({{0, 0, "I3"}})));
    // The 300 replaces the cell's own worth and also skips the layer count: three layers go in one
    // call, for 300 points and not 100.
    game.board().KillMonsterAt(0, 0, 300);
    EXPECT_EQ(game.at(0, 0), nullptr);
    EXPECT_EQ(game.score(), 300);
}

// The marked blitz further up counts itself once, at 100. Without the mark its own row reaches it
// as well, which gives the second beam, sound and count.
TEST(KillResolution, UnmarkedBlitzFiresTwiceAndCountsItselfTwice) {
    // Only a bonus star removes a blitz without marking it first.
    GameFixture game(fiveColourBoard(mixedBoard({{0, 0, "H0"}})));
    game.board().KillMonsterAt(0, 0, 300);
    // The blitz doubles itself to 600, so the five others are worth 1200; it counts 600 twice.
    EXPECT_EQ(game.score(), 5 * 1200 + 600 + 600);
    EXPECT_EQ(beamsShowing(game, "BlitzHExecute").size(), 2u);
    EXPECT_EQ(countPlayed(game, "sfxBlitz"), 2);
}

TEST(KillResolution, CollectedCrystalFliesToItsCellAndAShovelExplodes) {
    std::array<int, 9> objectives{};
    objectives[6] = 1;
    GameFixture game(fiveColourBoard(mixedBoard({{0, 0, "C2"}, {0, 1, "S0"}}), objectives));
    MonsterController* crystal = game.at(0, 0);
    MonsterController* shovel = game.at(0, 1);
    game.board().KillMonsterAt(0, 0, -1);
    game.board().KillMonsterAt(0, 1, -1);
    EXPECT_TRUE(crystal->gameObject().activeSelf());
    EXPECT_FALSE(shovel->gameObject().activeSelf());
    // Three seconds leave the crystal time to finish its flight before the collected count is
    // read.
    game.runFrames(180);
    EXPECT_EQ(game.stat().GetResource(6), 1);
}

TEST(KillResolution, EmptyCellDoesNothing) {
    GameFixture game(fiveColourBoard(mixedBoard({{0, 0, "#"}})));
    game.board().KillMonsterAt(0, 0, -1);
    // A position outside the grid is ignored just like the blocked cell above.
    game.board().KillMonsterAt(-1, 9, -1);
    EXPECT_EQ(game.score(), 0);
}
