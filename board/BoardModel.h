#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "board/BoardEvent.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"

class Random;

// (row, column), row 0 at the top.
using CellPos = std::pair<int, int>;
// The cells of a chain in drag order.
using ChainPath = std::vector<CellPos>;
using BoardEvents = std::vector<BoardEvent>;

// The board as a plain value: 8 x 6 cells, each with what it holds, and every rule that changes
// them. No scene objects: the scene keeps one as the board's state, runs its rules and plays the
// events they return; the bot runs the same rules on a copy. Rules that draw from the generator
// draw in the order the game has always drawn, so a seed replays the same game.
class BoardModel {
public:
    static constexpr int kRows = 8;
    static constexpr int kCols = 6;
    static constexpr std::size_t kCells = std::size_t{kRows} * kCols;
    static constexpr int kFreshPointSeed = 100;
    static constexpr int kIceLayers = 3;
    // A refilled piece becomes a bomb, a horizontal or a vertical blitz with odds of one in these.
    static constexpr int kBombRate = 100;
    static constexpr int kHBlitzRate = 100;
    static constexpr int kVBlitzRate = 100;
    // A new piece hatches as an egg one time in this many, while few eggs are out.
    static constexpr int kEggOdds = 10;
    static constexpr int kMaxEggsBeforeRelease = 3;
    // How many batches of ten swaps a reshuffle tries before it recolours the movable pieces,
    // and how many recolourings it tries before it gives the board up as without a move.
    static constexpr int kMaxSwapBatches = 100;
    static constexpr int kSwapsPerBatch = 10;
    static constexpr int kMaxRecolourings = 100;
    // The fewest pieces a chain removes: shorter ones are dropped, and a board has a move only
    // while this many link.
    static constexpr int kMinChain = 3;

    struct Cell {
        ObjectKind kind = NoPiece;
        int colour = 0;     // the chain colour, which is also the sprite's colour
        int iceLayers = 0;  // for ice: the layers left
        bool selectable = false;
        bool blocked = false;       // no piece ever stands here
        bool water = false;         // a blocked cell that shows water
        bool MarkedToKill = false;  // being removed, or dealt with in the current chain
        // The score the piece adds when removed. Doubled by every special that reaches it: wide
        // enough for a chain over the whole board.
        std::int64_t PointSeed = kFreshPointSeed;
    };

    static constexpr bool OnBoard(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    static constexpr int Index(int row, int col) { return row * kCols + col; }
    static constexpr std::uint64_t Bit(int row, int col) { return std::uint64_t{1} << Index(row, col); }
    static bool IsFixed(ObjectKind kind) { return kind == Crystal || kind == Shovel || kind == Ice; }
    static bool IsMineral(ObjectKind kind) { return kind == Crystal || kind == Shovel; }
    // The extra worth of the piece at `index` (from 0) of a chain: long chains pay more per piece.
    static int LongChainBonus(std::size_t index) { return index > 2 ? 50 * static_cast<int>(index) - 100 : 0; }

    Cell& at(int row, int col) { return cells_[static_cast<std::size_t>(Index(row, col))]; }
    const Cell& at(int row, int col) const { return cells_[static_cast<std::size_t>(Index(row, col))]; }
    bool holdsPiece(int row, int col) const { return at(row, col).kind != NoPiece; }

    // What the level still asks for, by resource id: removed pieces of these kinds are collected.
    std::array<bool, kResourceCount> needs{};
    int colourCount = 5;
    int eggPool = 0;
    int eggsOnBoard = 0;
    bool checkEggs = false;

    // Set-up from the level grid's codes (LevelGrid has mended them), one row per line; rows past
    // the grid stay open and empty.
    void SetUp(const std::vector<std::vector<int>>& codes, Random& random, BoardEvents& events);
    // Set-up from a board given whole: its cells, with the eggs on it counted as out.
    void Place(const BoardModel& layout, BoardEvents& events);

    // Removal of the piece at the cell with everything it sets off; `forcePointSeed` replaces
    // its worth first unless it is -1.
    void Kill(int row, int col, int forcePointSeed, BoardEvents& events);
    // A chain: every piece marked first, then each removed in order with its long-chain bonus;
    // crystals and shovels go only when the chain holds both. MarkChain says whether they go.
    bool MarkChain(const ChainPath& chain);
    void RemoveChainPiece(const ChainPath& chain, std::size_t index, bool mineralsGo, BoardEvents& events);
    void RemoveChain(const ChainPath& chain, BoardEvents& events);

    // Gravity: every piece that may fall drops to the lowest free open cell below it.
    void Fall(BoardEvents& events);
    // Every empty open cell gets a new piece; marks are cleared.
    void Refill(Random& random, BoardEvents& events);
    // The first piece up from the bottom of each column, when it is an egg; true when one went.
    bool CollectEggsAtBottom(BoardEvents& events);

    bool HasMove() const;
    // Adds to `list` the cells linked to (row, col) through selectable pieces of `colour`;
    // `depth` bounds the search, -1 for none.
    void CollectLinkedColor(int row, int col, int colour, std::vector<CellPos>& list, int depth) const;
    // Swaps the movable pieces until the board has a move, recolouring them if no swap helps;
    // false when even that found none.
    bool Reshuffle(Random& random, BoardEvents& events);

    // Where an end-of-level bonus star lands: never next to the edge, so its blast stays on board.
    static CellPos BonusStarTarget(Random& random);

    // Tokens as the simulator prints them: "." open and empty, "#" blocked, "~" water, M/B/H/V/C/S
    // with a colour digit, I with its layers, E an egg.
    static BoardModel FromText(const std::vector<std::string>& rows);
    std::vector<std::string> ToText() const;

private:
    // A cell a removal reaches, with what it held when reached.
    struct AreaCell {
        int row;
        int col;
        ObjectKind kind;
    };
    // The most cells one removal reaches: a bomb's eight neighbours, a column's eight cells.
    struct Area {
        std::array<AreaCell, 8> cells;
        std::size_t size = 0;
        const AreaCell* begin() const { return cells.data(); }
        const AreaCell* end() const { return cells.data() + size; }
    };

    void CollectArea(int row, int col, Area& area);
    void HitIce(int row, int col, BoardEvents& events);
    int CollectedAs(const Cell& piece) const;
    void FillCell(int row, int col, Random& random, BoardEvents& events);
    std::vector<CellPos> MovablePieces() const;
    bool SwapUntilMove(std::vector<CellPos>& movable, Random& random, BoardEvents& events);
    bool RecolourUntilMove(const std::vector<CellPos>& movable, Random& random, BoardEvents& events);
    void SwapPieces(const CellPos& a, const CellPos& b);
    BoardEvent Placement(int row, int col) const;
    void SetPiece(Cell& cell, ObjectKind kind, int colour, bool selectable);

    std::array<Cell, kCells> cells_{};
    // The worth a piece had when it left, for a removal whose own cell a nested removal emptied.
    std::array<std::int64_t, kCells> removedWorth_{};
};
