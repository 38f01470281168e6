#pragma once

#include <array>
#include <cstdint>
#include <utility>
#include <vector>

class MapController;

// (row, column), row 0 at the top.
using CellPos = std::pair<int, int>;
// The cells of a chain in drag order.
using ChainPath = std::vector<CellPos>;

// A plain copy of the board for planning a move: what each cell holds, nothing on screen.
class BoardModel {
public:
    static constexpr int kRows = 8;
    static constexpr int kCols = 6;
    static constexpr std::size_t kCells = std::size_t{kRows} * kCols;

    struct Cell {
        int kind = 0;    // ObjectKind; 0 for an empty or blocked cell
        int colour = 0;  // the chain colour, or the layers left of an ice block
        bool selectable = false;
        bool blocked = false;
        bool marked = false;
        std::int64_t pointSeed = 100;
    };

    static BoardModel FromBoard(const MapController& board);

    static bool OnBoard(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
    static int Index(int row, int col) { return row * kCols + col; }
    static std::uint64_t Bit(int row, int col) { return std::uint64_t{1} << Index(row, col); }

    Cell& at(int row, int col) { return cells_[static_cast<std::size_t>(Index(row, col))]; }
    const Cell& at(int row, int col) const { return cells_[static_cast<std::size_t>(Index(row, col))]; }
    bool holdsPiece(int row, int col) const { return at(row, col).kind != 0; }

    int eggPool = 0;
    int eggsOnBoard = 0;

private:
    std::array<Cell, kCells> cells_{};
};
