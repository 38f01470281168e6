#include "bot/ChainSearch.h"

#include <algorithm>
#include <array>
#include <bit>

namespace {

// A search state is the set of cells used and the cell the path ends on.
std::uint64_t StateKey(std::uint64_t mask, int cell) { return (mask << 6u) | static_cast<std::uint64_t>(cell); }

// The cells around each cell, as a mask.
constexpr std::array<std::uint64_t, BoardModel::kCells> MakeNeighbours() {
    std::array<std::uint64_t, BoardModel::kCells> around{};
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c)
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((dr != 0 || dc != 0) && r + dr >= 0 && r + dr < BoardModel::kRows && c + dc >= 0 &&
                        c + dc < BoardModel::kCols)
                        around[static_cast<std::size_t>(BoardModel::Index(r, c))] |=
                            std::uint64_t{1} << ((r + dr) * BoardModel::kCols + c + dc);
    return around;
}
constexpr std::array<std::uint64_t, BoardModel::kCells> kNeighbours = MakeNeighbours();

// Per colour, the cells a chain of that colour may pass through: worked out once per board.
struct ColourLinks {
    std::array<int, BoardModel::kCells> colours{};
    std::array<std::uint64_t, BoardModel::kCells> masks{};
    int count = 0;

    explicit ColourLinks(const BoardModel& board) {
        for (int r = 0; r < BoardModel::kRows; ++r)
            for (int c = 0; c < BoardModel::kCols; ++c) {
                const BoardModel::Cell& cell = board.at(r, c);
                if (cell.kind != 0 && cell.selectable) slot(cell.colour) |= BoardModel::Bit(r, c);
            }
    }
    std::uint64_t& slot(int colour) {
        for (int i = 0; i < count; ++i)
            if (colours[static_cast<std::size_t>(i)] == colour) return masks[static_cast<std::size_t>(i)];
        colours[static_cast<std::size_t>(count)] = colour;
        return masks[static_cast<std::size_t>(count++)];
    }
};

}  // namespace

ChainPath ChainSearch::Chains::path(std::size_t i) const {
    ChainPath chain;
    chain.reserve(entries_[i].length);
    for (const std::uint8_t cell : cells(i)) chain.push_back(PositionOf(cell));
    return chain;
}

void ChainSearch::KeySet::clear() {
    size_ = 0;
    // Past the last generation the stamps could look current: the table starts afresh.
    if (++generation_ >> (64 - kKeyBits) != 0) {
        std::fill(slots_.begin(), slots_.end(), std::uint64_t{0});
        generation_ = 1;
    }
}

void ChainSearch::KeySet::grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(512, slots_.size() * 2), 0);
    old.swap(slots_);
    shift_ = 64u - static_cast<unsigned>(std::countr_zero(slots_.size()));
    const std::uint64_t oldGeneration = generation_;
    generation_ = 1;
    size_ = 0;
    const std::uint64_t keyMask = (std::uint64_t{1} << kKeyBits) - 1;
    for (const std::uint64_t s : old)
        if (s >> kKeyBits == oldGeneration) add(s & keyMask);
}

bool ChainSearch::Links(const BoardModel& board, int row, int col, int colour) {
    if (!BoardModel::OnBoard(row, col)) return false;
    const BoardModel::Cell& cell = board.at(row, col);
    return cell.kind != 0 && cell.selectable && cell.colour == colour;
}

std::vector<ChainPath> ChainSearch::Find(const BoardModel& board) const {
    Storage storage;
    Search(board, storage);
    std::vector<ChainPath> chains;
    chains.reserve(storage.found.size());
    for (std::size_t i = 0; i < storage.found.size(); ++i) chains.push_back(storage.found.path(i));
    return chains;
}

const ChainSearch::Chains& ChainSearch::FindReusing(const BoardModel& board) {
    Search(board, storage_);
    return storage_.found;
}

void ChainSearch::Search(const BoardModel& board, Storage& storage) const {
    storage.found.clear();
    storage.seenSets.clear();
    ColourLinks links(board);
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const BoardModel::Cell& cell = board.at(r, c);
            if (cell.kind == 0 || !cell.selectable) continue;
            storage.seenStates.clear();
            storage.statesEndingAt.fill(0);
            storage.lengthsEndingAt.fill(0);
            storage.path[0] = static_cast<std::uint8_t>(BoardModel::Index(r, c));
            storage.length = 1;
            Walk walk{links.slot(cell.colour), BoardModel::Bit(r, c), storage};
            Explore(walk, limits_.nodesPerStart);
        }
}

void ChainSearch::Record(Storage& storage, std::uint64_t set) {
    Chains& found = storage.found;
    const auto offset = static_cast<std::uint32_t>(found.cells_.size());
    found.cells_.insert(found.cells_.end(), storage.path.begin(),
                        storage.path.begin() + static_cast<std::ptrdiff_t>(storage.length));
    found.entries_.push_back({set, offset, static_cast<std::uint32_t>(storage.length)});
}

int ChainSearch::Explore(Walk& walk, int budget) const {
    Storage& storage = walk.storage;
    const std::size_t length = storage.length;
    const std::uint64_t mask = walk.mask;
    int used = 1;
    if (static_cast<int>(length) >= BoardModel::kMinChain && storage.seenSets.insert(mask)) Record(storage, mask);
    if (static_cast<int>(length) >= limits_.maxLength) return used;
    if (budget <= used) return used;  // no step left for any neighbour: no need to look for them

    // Neighbours in the order of their cells, which is row by row as a drag would scan them.
    std::uint64_t open = kNeighbours[storage.path[length - 1]] & walk.links & ~mask;
    // From one start, a path of up to three cells is the only way to its cells and end (it has at
    // most one cell between them): such states need no remembering. A longer one is looked for
    // among those kept when the paths one step on are listed; the branches explored meanwhile
    // only reach longer paths, so a state not kept then is still new when its turn comes.
    const std::size_t next = length + 1;  // of the paths one step on
    const bool remembered = next > 3;
    int cells[8];
    int count = 0;
    for (; open != 0; open &= open - 1) {
        const int cell = std::countr_zero(open);
        if (remembered) {
            const auto at = static_cast<std::size_t>(cell);
            const std::uint64_t set = mask | (std::uint64_t{1} << cell);
            if ((set & ~storage.statesEndingAt[at]) == 0 && (storage.lengthsEndingAt[at] >> next & 1u) != 0 &&
                storage.seenStates.contains(StateKey(set, cell)))
                continue;
        }
        cells[count++] = cell;
    }
    storage.length = next;
    for (int i = 0; i < count; ++i) {
        const int left = budget - used;
        if (left <= 0) break;
        const int cell = cells[i];
        const std::uint64_t set = mask | (std::uint64_t{1} << cell);
        if (remembered) {
            const auto at = static_cast<std::size_t>(cell);
            storage.seenStates.add(StateKey(set, cell));
            storage.statesEndingAt[at] |= set;
            storage.lengthsEndingAt[at] |= std::uint64_t{1} << next;
        }
        storage.path[length] = static_cast<std::uint8_t>(cell);
        walk.mask = set;
        used += Explore(walk, std::max(1, left / (count - i)));
    }
    storage.length = length;
    walk.mask = mask;
    return used;
}
