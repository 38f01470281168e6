/*
 * Checks how a level's text grid becomes a board. Every cell holds a code: 0 asks for a random
 * monster, 1 blocks the cell, 2 is water and others place a fixed piece. The fixture builds the
 * board on construction, so most tests only read back pieces, the text form from rows(), the log
 * or the number of random draws. Bad codes and grids with too many or too few rows must still give
 * a playable board.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/WaterCell.h"
#include "level/ObjectKind.h"
#include "platform/SpriteRenderer.h"
#include "support/GameFixture.h"

namespace {

// Three colours by default, so a random monster has colour 0, 1 or 2; tests that place codes up to
// 65 or 94 pass 5.
LevelSpec gridOf(std::vector<std::string> grid, int colors = 3) {
    LevelSpec spec;
    spec.colors = colors;
    spec.grid = std::move(grid);
    return spec;
}

// Eight rows of code 0, which tests copy and then change in one row, so whatever differs comes
// from that row.
const std::vector<std::string> kOpenGrid(8, "0 0 0 0 0 0");

// Matches any part of a line, so callers need not know what the log puts before or after the text.
bool logHas(Engine& engine, const std::string& needle) {
    for (const auto& line : engine.log().lines())
        if (line.find(needle) != std::string::npos) return true;
    return false;
}

}  // namespace

TEST(MapSetup, OpenGridGivesSelectableMonstersOfTheLevelsColours) {
    GameFixture game(gridOf(kOpenGrid, 3));
    std::set<int> colours;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) {
            MonsterController* piece = game.at(r, c);
            ASSERT_NE(piece, nullptr);
            EXPECT_EQ(piece->ObjectID(), Monster);
            EXPECT_TRUE(piece->IsSelectable());
            // _positionX holds the row and _positionY the column, not screen x and y.
            EXPECT_EQ(piece->_positionX, r);
            EXPECT_EQ(piece->_positionY, c);
            EXPECT_TRUE(game.board().CanPlaceObject(r, c));
            colours.insert(piece->ObjectColor());
        }
    // Needs all three colours to turn up among the 48 cells, not merely that none lies outside the
    // range.
    EXPECT_EQ(colours, (std::set<int>{0, 1, 2}));
}

TEST(MapSetup, WaterAndBlockedCellsHoldNoPiece) {
    GameFixture game(gridOf({"2 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0",
                             "0 0 0 0 0 0", "0 0 0 0 0 1"}));
    EXPECT_EQ(game.at(0, 0), nullptr);
    EXPECT_FALSE(game.board().CanPlaceObject(0, 0));
    EXPECT_EQ(game.at(7, 5), nullptr);
    EXPECT_FALSE(game.board().CanPlaceObject(7, 5));

    std::vector<GameObject*> tiles;
    // The blocked cell at (7, 5) gets no water tile, so exactly one child with a WaterCell is
    // expected.
    for (Transform* child : game.board().BoardRoot->children())
        if (child->gameObject().getComponent<WaterCell>()) tiles.push_back(&child->gameObject());
    ASSERT_EQ(tiles.size(), 1u);
    const Vector3 local = tiles[0]->transform().localPosition();
    // The centre of the top left cell relative to BoardRoot: x grows to the right, and y is
    // negative because the rows run downwards.
    EXPECT_NEAR(local.x, 0.37f, 1e-5);
    EXPECT_NEAR(local.y, -0.37f, 1e-5);
    EXPECT_EQ(game.rows()[0].substr(0, 1), "~");
    EXPECT_EQ(game.rows()[7].substr(game.rows()[7].size() - 1), "#");
}

TEST(MapSetup, WaterTileShowsBordersOnlyTowardsOtherCells) {
    GameFixture game(gridOf({"2 2 0 0 0 0", "2 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0", "0 0 0 0 0 0",
                             "0 0 0 0 0 0", "0 0 0 0 0 0"}));
    for (Transform* child : game.board().BoardRoot->children()) {
        auto* cell = child->gameObject().getComponent<WaterCell>();
        // The level has three water tiles; only the corner one, which has water to its right and
        // below, is examined.
        if (!cell || !(child->localPosition() == MapController::CellCenter(0, 0))) continue;
        EXPECT_TRUE(cell->TopBorder->activeSelf());  // the board's edge
        EXPECT_TRUE(cell->LeftBorder->activeSelf());
        EXPECT_FALSE(cell->RightBorder->activeSelf());   // water at (0, 1)
        EXPECT_FALSE(cell->BottomBorder->activeSelf());  // water at (1, 0)
    }
}

// One cell code with the piece it must give. In codes of two digits the first picks the kind and
// the second is the colour plus one, so 72 is a bomb of colour 1. Code 5 is ice, whose colour
// field holds its layers.
struct CodeCase {
    int code;
    int kind;
    int colour;
    bool selectable;
    const char* token;
};

TEST(MapSetup, CellCodesPlaceTheirPieces) {
    const CodeCase cases[] = {
        {5, Ice, 3, false, "I3"},     {33, Crystal, 2, true, "C2"}, {41, Shovel, 0, true, "S0"},
        {61, Monster, 0, true, "M0"}, {65, Monster, 4, true, "M4"}, {72, Bomb, 1, true, "B1"},
        {83, HBlitz, 2, true, "H2"},  {94, VBlitz, 3, true, "V3"},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.code);
        std::vector<std::string> grid = kOpenGrid;
        grid[4] = "0 0 " + std::to_string(c.code) + " 0 0 0";
        GameFixture game(gridOf(grid, 5));
        MonsterController* piece = game.at(4, 2);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->ObjectID(), c.kind);
        EXPECT_EQ(piece->ObjectColor(), c.colour);
        EXPECT_EQ(piece->IsSelectable(), c.selectable);
        EXPECT_EQ(game.board().Model().at(4, 2).PointSeed, 100);
        // The other five cells are random, so their colours are read back from the board, and only
        // the token in column 2 is fixed by the case.
        EXPECT_EQ(game.rows()[4], "M" + std::to_string(game.at(4, 0)->ObjectColor()) + " M" +
                                      std::to_string(game.at(4, 1)->ObjectColor()) + " " + c.token + " M" +
                                      std::to_string(game.at(4, 3)->ObjectColor()) + " M" +
                                      std::to_string(game.at(4, 4)->ObjectColor()) + " M" +
                                      std::to_string(game.at(4, 5)->ObjectColor()));
    }
}

TEST(MapSetup, IceShowsItsThreeLayers) {
    std::vector<std::string> grid = kOpenGrid;
    grid[0] = "5 0 0 0 0 0";
    GameFixture game(gridOf(grid));
    EXPECT_EQ(game.at(0, 0)->mainSprite->sprite->name, "Ice-3");
}

// 60 and 66 lie just outside the valid monster codes 61 to 65.
TEST(MapSetup, UnknownCodesPlaceARandomMonsterAndSayWhere) {
    for (const char* code : {"3", "17", "50", "60", "66", "-4", "x"}) {
        SCOPED_TRACE(code);
        std::vector<std::string> grid = kOpenGrid;
        grid[2] = std::string("0 ") + code + " 0 0 0 0";
        GameFixture game(gridOf(grid));
        MonsterController* piece = game.at(2, 1);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->ObjectID(), Monster);
        EXPECT_TRUE(piece->IsSelectable());
        EXPECT_LT(piece->ObjectColor(), 3);
        // Text that is not a number is reported as code -1.
        const std::string shown = std::string(code) == "x" ? "-1" : code;
        // The logged row and column count from 0, unlike the message about extra rows, which calls
        // the last one row 8.
        EXPECT_TRUE(logHas(game.engine(), "Unknown cell code " + shown + " at row 2, column 1"));
    }
}

TEST(MapSetup, ExtraRowsAreIgnoredWithALogLine) {
    std::vector<std::string> grid = kOpenGrid;
    grid.push_back("1 1 1 1 1 1");
    GameFixture game(gridOf(grid));
    EXPECT_EQ(game.board().OriginData.size(), 8u);
    EXPECT_TRUE(logHas(game.engine(), "rows after row 8 are ignored"));
    // The ninth row is all blocked cells, so pieces in row 7 show that it replaced nothing.
    for (int c = 0; c < 6; ++c) EXPECT_NE(game.at(7, c), nullptr);
}

TEST(MapSetup, ShortGridLeavesTheMissingRowsOpenAndEmpty) {
    GameFixture game(gridOf({"0 0 0 0 0 0", "0 0 0 0 0 0"}));
    EXPECT_NE(game.at(1, 0), nullptr);
    // Missing rows differ from blocked ones: no piece is made, yet CanPlaceObject still accepts
    // the cell.
    EXPECT_EQ(game.at(2, 0), nullptr);
    EXPECT_TRUE(game.board().CanPlaceObject(7, 5));
    EXPECT_EQ(game.rows()[7], ". . . . . .");
}

TEST(MapSetup, GetMonsterAtPositionOutsideTheBoardIsNone) {
    GameFixture game(gridOf(kOpenGrid));
    // One step beyond each of the four edges must give null and not read outside the grid.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{-1, 0}, {8, 0}, {0, -1}, {0, 6}})
        EXPECT_EQ(game.board().GetMonsterAtPosition(r, c), nullptr) << r << "," << c;
}

TEST(MapSetup, SameSeedSameBoardAndOneDrawPerRandomCell) {
    std::vector<std::string> grid = kOpenGrid;
    grid[0] = "5 5 33 41 1 2";  // six cells that draw nothing
    GameFixture a(gridOf(grid, 5), 77);
    GameFixture b(gridOf(grid, 5), 77);
    GameFixture c(gridOf(grid, 5), 78);
    EXPECT_EQ(a.rows(), b.rows());
    EXPECT_NE(a.rows(), c.rows());
    // 48 cells less the six fixed ones of row 0 leave 42, one draw for each random monster.
    EXPECT_EQ(a.engine().random().draws(), 42u);
}

TEST(MapSetup, EggPoolIsTheEggObjective) {
    LevelSpec spec = gridOf(kOpenGrid);
    spec.objectives[7] = 4;
    GameFixture game(spec);
    EXPECT_EQ(game.board().Model().eggPool, 4);
    EXPECT_EQ(game.board().Model().eggsOnBoard, 0);
    EXPECT_TRUE(game.board().Model().checkEggs);
}
