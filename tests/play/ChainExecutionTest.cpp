#include <gtest/gtest.h>

#include <algorithm>

#include "hud/HUDController.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "level/ObjectKind.h"
#include "platform/ClipRect.h"
#include "platform/Image.h"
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

// The board shows its pieces only on itself: a new piece falling in is cut by the board's clip
// until it reaches the board, while a collected piece leaves the clip for its flight to the panel.
TEST(ChainExecution, NewPiecesEnterThroughTheBoardsTopAndFlightsLeaveItsClip) {
    GameFixture game(level(0, 20, {6, 0, 0, 0, 0, 0, 0, 0, 0}));  // six blue to collect
    game.start();
    const ClipRect* boardClip = ClipRect::of(game.at(3, 3)->gameObject());
    ASSERT_NE(boardClip, nullptr);
    const ClipRect::WorldRect board = boardClip->worldRect();
    EXPECT_TRUE(board.contains(game.cellCentre(0, 0)));
    EXPECT_TRUE(board.contains(game.cellCentre(7, 5)));
    EXPECT_LT(board.maxY - game.cellCentre(0, 0).y, MapController::GRID_SIZE);  // the sky above is cut

    std::vector<MonsterController*> blues;
    blues.reserve(6);
    for (int col = 0; col < 6; ++col) blues.push_back(game.at(0, col));
    game.dragThrough({{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}});
    game.release();
    bool sawPieceAboveTheBoard = false;
    bool sawFlight = false;
    for (int frame = 0; frame < 120 && game.play().isOnProcess; ++frame) {
        game.runFrame();
        for (int col = 0; col < 6; ++col) {
            MonsterController* piece = game.at(0, col);
            if (!piece || std::find(blues.begin(), blues.end(), piece) != blues.end()) continue;
            if (piece->transform().position().y - 0.45f > board.maxY) {
                sawPieceAboveTheBoard = true;
                EXPECT_EQ(ClipRect::of(piece->gameObject()), boardClip);
            }
        }
        for (MonsterController* blue : blues)
            if (blue->gameObject().activeInHierarchy() && blue->transform().position().y > board.maxY) {
                sawFlight = true;
                EXPECT_EQ(ClipRect::of(blue->gameObject()), nullptr);
            }
    }
    EXPECT_TRUE(sawPieceAboveTheBoard);
    EXPECT_TRUE(sawFlight);
}

// The HUD's crystal objective shows the board's own crystal, in the colour of the level's first
// one; a level whose grid holds none keeps the blue crystal.
TEST(ChainExecution, TheCrystalObjectiveShowsTheCrystalOfTheLevelsBoard) {
    struct Case {
        std::vector<std::string> grid;
        const char* icon;
    };
    std::vector<std::string> green = kBoard;
    green[0] = "61 32 61 61 33 61";  // a green crystal first, then a purple one
    std::vector<std::string> none = kBoard;
    for (std::string* row : {&none[2], &none[5], &none[7]}) *row = "62 63 64 62 63 64";
    const Case cases[] = {{green, "ObjectiveCrystal-1"}, {kBoard, "ObjectiveCrystal-3"}, {none, "Objective-6"}};
    for (const Case& c : cases) {
        LevelSpec spec = level(0, 20, {0, 0, 0, 0, 0, 0, 2, 0, 0});
        spec.grid = c.grid;
        GameFixture game(spec);
        const ObjectiveController* panel = game.scene().hud->objectiveController;
        ASSERT_EQ(panel->ObjectiveCells.size(), 1u);
        EXPECT_EQ(panel->ObjectiveCells[0]->image->sprite->name, c.icon) << c.grid[0];
    }
}
