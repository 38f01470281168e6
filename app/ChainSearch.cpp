/*
 * Lists chains by a depth-first walk from each selectable piece. Links decides which neighbours
 * may follow, and Explore extends the path, spends a budget of steps and reports how many it used.
 * States seen are kept per starting cell, while the sets of cells already listed are shared by all
 * starts, so a chain walked from its other end is not listed again.
 */
#include "app/ChainSearch.h"

#include <algorithm>

namespace {

// A search state is the set of cells used and the cell the path ends on.
std::uint64_t StateKey(std::uint64_t mask, int row, int col) {
    // The index takes the low six bits, so it must stay below 64 and the mask must fit in the 58
    // bits above, or different states would share a key.
    return (mask << 6u) | static_cast<std::uint64_t>(BoardModel::Index(row, col));
}

}  // namespace

bool ChainSearch::Links(const BoardModel& board, int row, int col, int colour) {
    if (!BoardModel::OnBoard(row, col)) return false;
    const BoardModel::Cell& cell = board.at(row, col);
    return cell.kind != 0 && cell.selectable && cell.colour == colour;
}

std::vector<ChainPath> ChainSearch::Find(const BoardModel& board) const {
    std::vector<ChainPath> found;
    std::unordered_set<std::uint64_t> seenSets;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const BoardModel::Cell& cell = board.at(r, c);
            if (cell.kind == 0 || !cell.selectable) continue;
            Walk walk{board, cell.colour, {{r, c}}, BoardModel::Bit(r, c), {}, seenSets, found};
            Explore(walk, limits_.nodesPerStart);
        }
    return found;
}

int ChainSearch::Explore(Walk& walk, int budget) const {
    int used = 1;
    // The length is tested first, so shorter paths never enter seenSets.
    if (walk.path.size() >= 3 && walk.seenSets.insert(walk.mask).second) walk.found.push_back(walk.path);
    if (static_cast<int>(walk.path.size()) >= limits_.maxLength) return used;

    const auto [row, col] = walk.path.back();
    CellPos next[8];
    int count = 0;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc) {
            const int r = row + dr;
            const int c = col + dc;
            if ((dr == 0 && dc == 0) || !Links(walk.board, r, c, walk.colour)) continue;
            const std::uint64_t mask = walk.mask | BoardModel::Bit(r, c);
            // An unchanged mask means the cell is already on the path.
            if (mask == walk.mask || walk.seenStates.count(StateKey(mask, r, c))) continue;
            next[count++] = {r, c};
        }
    for (int i = 0; i < count; ++i) {
        const int left = budget - used;
        if (left <= 0) break;
        const auto [r, c] = next[i];
        const std::uint64_t before = walk.mask;
        walk.mask |= BoardModel::Bit(r, c);
        // A sibling explored first may have reached the same state by another way.
        if (walk.seenStates.insert(StateKey(walk.mask, r, c)).second) {
            walk.path.push_back({r, c});
            // What one branch leaves over goes to the rest. With a budget of 160 and four
            // branches, the first gets 159 / 4 = 39 steps; if it uses 10, the second gets 149 / 3
            // = 49. The minimum of 1 covers more branches than steps.
            used += Explore(walk, std::max(1, left / (count - i)));
            walk.path.pop_back();
        }
        walk.mask = before;
    }
    return used;
}
