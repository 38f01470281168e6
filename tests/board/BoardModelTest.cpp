/*
 * Drives the board's rules directly and compares the outcome with boards written as text. Most
 * tests build a board from text, run one operation such as a removal, a fall, a refill or a
 * reshuffle, and then check the resulting text together with the list of events the operation
 * appended. Points, sounds and collected items are read from those events, so their number and
 * order are tested as well as the final board. Where chance plays a part, a seeded generator is
 * passed in and either its draws are counted or only bounds are checked.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "board/BoardModel.h"
#include "level/MonsterType.h"
#include "platform/Random.h"

// The board's rules on plain boards written as text, with no scene and no engine.

namespace {

const std::string kOpen = ". . . . . .";

// Short rows are filled up with empty cells, missing rows with empty rows.
std::vector<std::string> rowsOf(std::vector<std::string> top) {
    while (top.size() < 8) top.push_back(kOpen);
    // Tokens are counted by the single spaces between them: M0 I3 M1 has two spaces, hence three
    // tokens, and gets three empty cells added.
    for (std::string& row : top)
        for (auto tokens = std::count(row.begin(), row.end(), ' ') + 1; tokens < 6; ++tokens) row += " .";
    return top;
}

BoardModel boardOf(std::vector<std::string> top) { return BoardModel::FromText(rowsOf(std::move(top))); }

// Only Scored events carry points into the sum; what other events hold is ignored.
std::int64_t pointsOf(const BoardEvents& events) {
    std::int64_t points = 0;
    for (const BoardEvent& e : events) points += e.type == BoardEvent::Type::Scored ? e.points : 0;
    return points;
}

int countOf(const BoardEvents& events, BoardEvent::Type type) {
    return static_cast<int>(
        std::count_if(events.begin(), events.end(), [type](const BoardEvent& e) { return e.type == type; }));
}

// The events as short words, for the cases where their order is the point.
std::string story(const BoardEvents& events) {
    std::string text;
    for (const BoardEvent& e : events) {
        const std::string at = std::to_string(e.row) + std::to_string(e.col);
        switch (e.type) {
        case BoardEvent::Type::SpecialFired:
            text += "fire" + at;
            break;
        case BoardEvent::Type::IceLayerLost:
            // The value is the number of layers left after the hit, not the number taken.
            text += "ice" + at + "=" + std::to_string(e.value);
            break;
        case BoardEvent::Type::IceCracked:
            text += "crack" + at;
            break;
        case BoardEvent::Type::Scored:
            text += "+" + std::to_string(e.points);
            break;
        case BoardEvent::Type::Removed:
            text += "gone" + at;
            break;
        default:
            // An event of another type shows as a question mark, so one that turns up unexpectedly
            // breaks the comparison and isn't silently skipped.
            text += "?";
            break;
        }
        text += ' ';
    }
    if (!text.empty()) text.pop_back();
    return text;
}

}  // namespace

TEST(BoardModel, TextRoundTrip) {
    const std::vector<std::string> rows = rowsOf({"M0 B1 H2 V3 C4 S0", "I3 E # . M4 I1", "~ . # ~"});
    EXPECT_EQ(BoardModel::FromText(rows).ToText(), rows);
    const BoardModel board = BoardModel::FromText(rows);
    EXPECT_EQ(board.at(1, 0).kind, Ice);
    EXPECT_EQ(board.at(1, 0).iceLayers, 3);
    // Ice and eggs can't be selected, which is why a chain can't run through them; a crystal can.
    EXPECT_FALSE(board.at(1, 0).selectable);
    EXPECT_FALSE(board.at(1, 1).selectable);
    EXPECT_TRUE(board.at(1, 2).blocked);
    EXPECT_FALSE(board.at(1, 2).water);
    EXPECT_TRUE(board.at(2, 0).blocked);
    EXPECT_TRUE(board.at(2, 0).water);
    EXPECT_TRUE(board.at(0, 4).selectable);
}

// A forcePointSeed of -1 leaves each piece its own worth, 100 when fresh, while 300 imposes that
// worth. Areas double the worth of what they reach, and the doubling builds up: in the column
// blitz case the bomb is worth 200 and its seven remaining neighbours 400 each, so the total is
// 200 + 200 + 2800 + 100 = 3300.
TEST(BoardModel, RemovalAndWhatItSetsOff) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        std::vector<CellPos> marked;  // pieces of the chain being executed
        CellPos kill;
        int forcePointSeed;
        std::vector<std::string> after;
        std::int64_t points;
    };
    // clang-format off
    const Case cases[] = {
        {"a bomb takes its eight neighbours at double worth",
         {"M0 M1 M2 M3", "M1 B2 M0 M3", "M2 M0 M1 M3"}, {}, {1, 1}, -1,
         {". . . M3 . .", ". . . M3 . .", ". . . M3 . ."}, 8 * 200 + 100},
        {"a marked blitz clears the rest of its row",
         {"M0 M1 M2 H3 M4 M0", "M1 M1 M1 M1 M1 M1"}, {{0, 3}}, {0, 3}, -1,
         {kOpen, "M1 M1 M1 M1 M1 M1"}, 5 * 200 + 100},
        {"a column blitz sets off a bomb: its neighbours at four times the worth",
         {"M0 M1 V2 M3", "M0 M1 M3 M3", "M0 M1 B4 M3", "M0 M1 M0 M3"}, {{0, 2}}, {0, 2}, -1,
         // (3, 2) of the column goes with the bomb, before the column's own turn comes.
         {"M0 M1 . M3", "M0 . . .", "M0 . . .", "M0 . . ."}, 200 + 200 + 7 * 400 + 100},
        {"a monster takes one layer off the ice beside it",
         {"M0 I3 M1"}, {{0, 0}}, {0, 0}, -1, {". I2 M1"}, 100},
        {"the last layer removes the ice, worth a fresh piece",
         {"M0 I1 M1"}, {{0, 0}}, {0, 0}, -1, {". . M1"}, 100 + 100},
        {"areas leave crystals, shovels and eggs standing",
         {"C2 S1 E", "M0 B3 M0"}, {}, {1, 1}, -1, {"C2 S1 E"}, 2 * 200 + 100},
        {"a forced worth removes three-layer ice at once", {"I3 M0"}, {}, {0, 0}, 300, {". M0"}, 300},
        {"an unmarked blitz doubles itself and counts twice",
         {"H0 M1 M2 M3 M4 M0"}, {}, {0, 0}, 300, {kOpen}, 5 * 1200 + 600 + 600},
        {"an empty cell does nothing", {". M0"}, {}, {0, 0}, -1, {". M0"}, 0},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = boardOf(c.before);
        // Sets by hand the mark a running chain would have put on its pieces. It changes the
        // outcome: a marked blitz counts once at its own worth, while the unmarked one with 300
        // forced doubles to 600, counts twice and passes 1200 to each of the other five.
        for (const auto& [r, col] : c.marked) board.at(r, col).MarkedToKill = true;
        BoardEvents events;
        board.Kill(c.kill.first, c.kill.second, c.forcePointSeed, events);
        // Marks are the board's working state; compare what stands.
        EXPECT_EQ(board.ToText(), rowsOf(c.after));
        EXPECT_EQ(pointsOf(events), c.points);
    }
}

TEST(BoardModel, EventsComeInTheOrderTheSceneShowsThem) {
    BoardModel board = boardOf({"M0 I3 M1", "M2 B0 M1"});
    BoardEvents events;
    // A removed monster first cracks the ice beside it, then scores, then is reported gone, which
    // is why an ice step can stand between the bomb firing and the first 200. The bomb takes its
    // area row by row, left to right.
    board.Kill(1, 1, -1, events);
    // The bomb fires; (0, 0) goes and cracks the ice beside it; the bomb's own hit cracks the ice
    // again; (0, 2) finds the ice marked and leaves it; the bomb goes last.
    EXPECT_EQ(story(events),
              "fire11 ice01=2 crack01 +200 gone00 ice01=1 crack01 +200 gone02 +200 gone10 +200 gone12 +100 gone11");
}

TEST(BoardModel, IceHitByAnAreaIsSetUpAfreshWithEachLayerLost) {
    BoardModel board = boardOf({"B0 I3"});
    BoardEvents events;
    board.Kill(0, 0, -1, events);
    // The area takes a single layer, from three to two, however strong the bomb's doubling is.
    EXPECT_EQ(board.at(0, 1).iceLayers, 2);
    EXPECT_EQ(board.at(0, 1).PointSeed, 100);  // the bomb's area doubled it first
    EXPECT_TRUE(board.at(0, 1).MarkedToKill);  // dealt with for the rest of this chain
}

TEST(BoardModel, PlacingAGivenBoardAnnouncesEveryPieceAndCountsItsEggs) {
    BoardModel board;
    board.eggPool = 5;
    BoardEvents events;
    board.Place(boardOf({"M0 E ~", "# E I2"}), events);
    EXPECT_EQ(board.ToText(), rowsOf({"M0 E ~", "# E I2"}));
    // The eggs are counted from the given board itself; the pool still to be released stays at 5,
    // since placed eggs don't come out of it.
    EXPECT_EQ(board.eggsOnBoard, 2);
    EXPECT_EQ(board.eggPool, 5);
    // The two monster and egg pieces of the first row, and the egg and ice of the second, give
    // four events; blocked and empty cells give none. The ice comes last because cells are placed
    // row by row.
    ASSERT_EQ(countOf(events, BoardEvent::Type::Placed), 4);
    EXPECT_EQ(events[3].kind, Ice);
    EXPECT_EQ(events[3].colour, 2);  // ice is placed with its layers
}

TEST(BoardModel, IceTakenByANestedRemovalStillSoundsWhenReachedAgain) {
    // Both bombs reach the ice; the unmarked first bomb, reached by the second, takes the ice's
    // last layer before either bomb's own turn at the ice comes: three hits, one layer.
    BoardModel board = boardOf({"B0 B1", "I1 ."});
    BoardEvents events;
    board.Kill(0, 0, -1, events);
    // A hit can crack without costing a layer, so the number of layers lost must be read from
    // IceLayerLost and never from the cracks.
    EXPECT_EQ(countOf(events, BoardEvent::Type::IceCracked), 3);
    EXPECT_EQ(countOf(events, BoardEvent::Type::IceLayerLost), 1);
    EXPECT_EQ(board.ToText(), rowsOf({}));
}

TEST(BoardModel, RemovedPiecesAreCollectedOnlyWhenTheLevelAsksForThem) {
    BoardModel board = boardOf({"M3 C2 I1 E S1"});
    board.needs[RED] = true;
    board.needs[CRYSTAL] = true;
    board.needs[CANDY] = true;
    BoardEvents events;
    // With 300 forced, even ice goes at once. Killing the crystal at column 1 takes the ice at
    // column 2 first, so the kill at column 2 finds an empty cell and adds nothing; that leaves
    // five removals for five kills.
    for (int c = 0; c < 5; ++c) board.Kill(0, c, 300, events);
    std::vector<int> resources;
    for (const BoardEvent& e : events)
        if (e.type == BoardEvent::Type::Removed) resources.push_back(e.resource);
    // The crystal's removal takes the ice beside it first; no egg objective; shovels never.
    EXPECT_EQ(resources, (std::vector<int>{RED, CANDY, CRYSTAL, -1, -1}));
}

// Each piece from the fourth on adds 50 more than the one before it, so six pieces give 600 + 300
// = 900. A crystal leaves only if the chain also holds a shovel; otherwise it stays and pays
// nothing.
TEST(BoardModel, ChainsPayForLengthAndTakeMineralsOnlyInPairs) {
    struct Case {
        const char* name;
        std::vector<std::string> before;
        ChainPath chain;
        std::vector<std::string> after;
        std::int64_t points;
    };
    // clang-format off
    const Case cases[] = {
        {"three pieces", {"M0 M0 M0"}, {{0, 0}, {0, 1}, {0, 2}}, {kOpen}, 300},
        {"six pieces: 50, 100 and 150 more for the fourth to sixth",
         {"M0 M0 M0 M0 M0 M0"}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}}, {kOpen}, 600 + 50 + 100 + 150},
        {"a crystal without a shovel stays", {"M1 C1 M1"}, {{0, 0}, {0, 1}, {0, 2}}, {". C1 ."}, 200},
        {"a crystal with a shovel goes", {"S1 C1 M1"}, {{0, 0}, {0, 1}, {0, 2}}, {kOpen}, 300},
        {"a bomb in the chain spares the chain's own pieces",
         {"M0 B0 M0", "M1 M1 M1"}, {{0, 0}, {0, 1}, {0, 2}}, {kOpen, kOpen}, 100 + 3 * 200 + 100 + 100},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoardModel board = boardOf(c.before);
        BoardEvents events;
        // In the bomb case the two monsters of the chain keep their 100 each, since the bomb
        // passes over the chain's own pieces, and only the three below are doubled: 100 + 600 +
        // 100 + 100 = 900.
        board.RemoveChain(c.chain, events);
        EXPECT_EQ(board.ToText(), rowsOf(c.after));
        EXPECT_EQ(pointsOf(events), c.points);
    }
}

TEST(BoardModel, FallPassesFixedPiecesAndBlockedCells) {
    // In column 1 the monster at the top passes the blocked cell and the ice, which both stay put,
    // and lands in row 6 on the monster at the bottom. In column 0 the two monsters keep their
    // order.
    BoardModel board = boardOf({"M0 M1 E", "M2 . .", ". # .", ". . C3", ". I2 .", ". . .", ". . .", ". M3 ."});
    BoardEvents events;
    board.Fall(events);
    // The egg falls past the crystal to the bottom of its column.
    EXPECT_EQ(board.ToText(), rowsOf({". . .", ". . .", ". # .", ". . C3", ". I2 .", ". . .", "M0 M1 .", "M2 M3 E"}));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front().type, BoardEvent::Type::Fell);
    // Lower pieces have to move first to free the way for those above, so the first event is the
    // monster from row 1 landing in row 7.
    EXPECT_EQ(events.front().row, 1);  // bottom first within a column
    EXPECT_EQ(events.front().toRow, 7);
}

// A cell takes three rolls for the kind and one for the colour, with an egg roll between them only
// while the pool has eggs and fewer than four are out. An egg needs no colour, so a cell that
// hatches one ends at four draws again.
TEST(BoardModel, RefillDrawsThreeKindRollsAnEggRollAndAColourPerCell) {
    struct Case {
        const char* name;
        int eggPool;
        int eggsOnBoard;
        int drawsPerCell;  // when no egg hatches
    };
    // clang-format off
    const Case cases[] = {{"no eggs to release", 0, 0, 4}, {"eggs to release", 5, 0, 5}, {"four eggs out", 5, 4, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The board is full but for (0, 0), and the blocked cell at (0, 2) must not be filled, so
        // all draws counted belong to one cell.
        std::vector<std::string> rows(8, "M0 M1 M2 M3 M4 M0");
        rows[0] = ". M1 # M3 M4 M0";
        BoardModel board = BoardModel::FromText(rows);
        board.eggPool = c.eggPool;
        board.eggsOnBoard = c.eggsOnBoard;
        // A mark left over from a chain has to be gone after the refill, or the piece would be
        // taken as already dealt with in the next chain.
        board.at(3, 3).MarkedToKill = true;
        Random random(7);
        BoardEvents events;
        board.Refill(random, events);
        ASSERT_EQ(countOf(events, BoardEvent::Type::DroppedIn), 1);
        const bool egg = board.at(0, 0).kind == Egg;
        // The number of draws is part of the rule: one more or less would shift what the same seed
        // gives to later cells.
        EXPECT_EQ(random.draws(), static_cast<std::uint64_t>(egg ? 4 : c.drawsPerCell));
        EXPECT_TRUE(board.holdsPiece(0, 0));
        EXPECT_FALSE(board.holdsPiece(0, 2));
        EXPECT_FALSE(board.at(3, 3).MarkedToKill);
    }
}

TEST(BoardModel, RefillReleasesEggsOneAtATimeAndNeverMoreThanFourOut) {
    BoardModel board = boardOf({});
    board.eggPool = 30;
    Random random(3);
    BoardEvents events;
    // All 48 cells are empty and the pool is large, so the limit of four has plenty of chances to
    // be broken.
    board.Refill(random, events);
    int eggs = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 6; ++c) eggs += board.at(r, c).kind == Egg;
    EXPECT_EQ(eggs, board.eggsOnBoard);
    EXPECT_LE(eggs, 4);
    // Each egg released moves from the pool to the board, so the two together stay at 30.
    EXPECT_EQ(board.eggPool, 30 - eggs);
}

TEST(BoardModel, EggsAtTheBottomAreCollectedOnePerColumn) {
    BoardModel board = boardOf({". . .", ". . .", ". . .", ". . .", ". . .", "E . .", "E E E", "M0 # C1"});
    board.checkEggs = true;
    // Has to agree with the four eggs in the text, as the count is lowered by one for the egg
    // collected.
    board.eggsOnBoard = 4;
    board.needs[EGG] = true;
    BoardEvents events;
    // The bottom of a column is its lowest cell that isn't blocked, so the egg in row 6 of column
    // 1 counts as arrived. The eggs in column 0 wait until the monster under them is gone.
    EXPECT_TRUE(board.CollectEggsAtBottom(events));
    // Column 0 has a monster at the bottom, column 1 an egg above a blocked cell, column 2 an egg
    // resting on a crystal.
    EXPECT_EQ(board.ToText(), rowsOf({". . .", ". . .", ". . .", ". . .", ". . .", "E . .", "E . E", "M0 # C1"}));
    EXPECT_EQ(board.eggsOnBoard, 3);
    EXPECT_EQ(countOf(events, BoardEvent::Type::EggCollected), 1);
    board.checkEggs = false;
    EXPECT_FALSE(board.CollectEggsAtBottom(events));
}

// Pieces link diagonally as well as sideways. A crystal counts towards the three even with no
// shovel about, and an empty cell between two pieces breaks the link.
TEST(BoardModel, MovesNeedThreeLinkedSelectablePiecesOfOneColour) {
    struct Case {
        const char* name;
        std::vector<std::string> rows;
        bool hasMove;
    };
    // clang-format on
    // clang-format off
    const Case cases[] = {
        {"diagonal of three", {"M0 . .", ". M0 .", ". . M0"}, true},
        {"two monsters and a crystal of their colour", {"M2 C2 M2"}, true},
        {"a bomb between two monsters of its colour", {"M1 B1 M1"}, true},
        {"ice between two monsters", {"M3 I3 M3"}, false},
        {"an egg between two monsters", {"M3 E M3"}, false},
        {"two and one two cells away", {"M4 M4 . M4"}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(boardOf(c.rows).HasMove(), c.hasMove);
    }
}

TEST(BoardModel, ReshuffleMovesOnlyMovablePiecesAndEndsWithAMove) {
    std::vector<std::string> rows = {"M0 M1 M0 M1 I3 C4", "M2 M3 M2 M3 S4 #"};
    // Rows of colours 0 and 1 alternate with rows of 2 and 3, so monsters of one colour are two
    // cells apart and never link; the shovel and crystal of colour 4 touch, but make only two.
    for (int r = 2; r < 8; ++r) rows.push_back(r % 2 ? "M2 M3 M2 M3 M2 M3" : "M0 M1 M0 M1 M0 M1");
    // Several seeds, so that success doesn't hang on one lucky arrangement.
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        BoardModel board = BoardModel::FromText(rows);
        ASSERT_FALSE(board.HasMove());
        Random random(seed);
        BoardEvents events;
        EXPECT_TRUE(board.Reshuffle(random, events));
        EXPECT_TRUE(board.HasMove());
        // The first four tokens take twelve characters, so this is the part of the row that must
        // not move: ice, crystal, shovel and blocked cell.
        EXPECT_EQ(board.ToText()[0].substr(12), "I3 C4");
        EXPECT_EQ(board.ToText()[1].substr(12), "S4 #");
        // Swaps come in whole batches, so a reshuffle never ends in the middle of one.
        EXPECT_EQ(countOf(events, BoardEvent::Type::Swapped) % BoardModel::kSwapsPerBatch, 0);
        EXPECT_EQ(events.back().type, BoardEvent::Type::Reshuffled);
        EXPECT_EQ(events.back().value, 1);
    }
}

TEST(BoardModel, ReshuffleRecoloursWhenNoArrangementHasAMoveAndGivesUpWhenNothingCan) {
    // Two pieces of each colour: no swap can make three of one.
    BoardModel recolourable = boardOf({"M0 M1 M2 M0 M1 M2"});
    // Keeps the new colours within three, the number the row already uses.
    recolourable.colourCount = 3;
    Random random(5);
    BoardEvents events;
    EXPECT_TRUE(recolourable.Reshuffle(random, events));
    EXPECT_EQ(countOf(events, BoardEvent::Type::RecolourBegan), 1);
    EXPECT_TRUE(recolourable.HasMove());

    // Two pieces can't make a chain of three in any colours, so recolouring is no help. The result
    // is false, and the closing Reshuffled event carries 0 where success carries 1.
    BoardModel tooFew = boardOf({"M0 M1"});
    events.clear();
    EXPECT_FALSE(tooFew.Reshuffle(random, events));
    EXPECT_EQ(events.back().type, BoardEvent::Type::Reshuffled);
    EXPECT_EQ(events.back().value, 0);
}

TEST(BoardModel, BonusStarsLandAwayFromTheEdges) {
    Random random(11);
    // On a board of 8 by 6 the limits leave two cells free on every side. The target is random,
    // hence the many draws.
    for (int i = 0; i < 200; ++i) {
        const auto [row, col] = BoardModel::BonusStarTarget(random);
        EXPECT_GE(row, 2);
        EXPECT_LE(row, 5);
        EXPECT_GE(col, 2);
        EXPECT_LE(col, 3);
    }
}

TEST(BoardModel, SetUpPlacesTheLevelsCodesWithOneDrawPerRandomMonster) {
    BoardModel board;
    board.colourCount = 3;
    Random random(9);
    BoardEvents events;
    // Among these codes, those from 33 up give the kind by their tens digit and the colour, plus
    // one, by their last: 33 is C2, 41 is S0, 72 is B1, 94 is V3 and 65 is M4. Code 0 is a monster
    // of random colour.
    board.SetUp({{0, 1, 2, 5, 33, 41}, {72, 81, 94, 65, 0, 0}}, random, events);
    const std::vector<std::string> rows = board.ToText();
    // The comparison starts after the first cell, whose colour depends on the generator.
    EXPECT_EQ(rows[0].substr(3), "# ~ I3 C2 S0");
    EXPECT_EQ(rows[1].substr(0, 11), "B1 H0 V3 M4");
    EXPECT_EQ(random.draws(), 3u);  // the three code-0 cells
    // Twelve codes less the two blocked cells make ten pieces announced.
    EXPECT_EQ(countOf(events, BoardEvent::Type::Placed), 10);
    EXPECT_EQ(rows[2], kOpen);  // rows past the grid stay open and empty
}
