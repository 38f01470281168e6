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

constexpr std::array<CellPos, BoardModel::kCells> MakePositions() {
    std::array<CellPos, BoardModel::kCells> positions{};
    for (int cell = 0; cell < static_cast<int>(BoardModel::kCells); ++cell)
        positions[static_cast<std::size_t>(cell)] = {cell / BoardModel::kCols, cell % BoardModel::kCols};
    return positions;
}
constexpr std::array<CellPos, BoardModel::kCells> kPositions = MakePositions();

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
    const std::uint64_t oldGeneration = generation_;
    generation_ = 1;
    const std::uint64_t keyMask = (std::uint64_t{1} << kKeyBits) - 1;
    for (const std::uint64_t s : old)
        if (s >> kKeyBits == oldGeneration) slots_[slotOf(s & keyMask)] = stamped(s & keyMask);
}

bool ChainSearch::Links(const BoardModel& board, int row, int col, int colour) {
    if (!BoardModel::OnBoard(row, col)) return false;
    const BoardModel::Cell& cell = board.at(row, col);
    return cell.kind != 0 && cell.selectable && cell.colour == colour;
}

std::vector<ChainPath> ChainSearch::Find(const BoardModel& board) const {
    Storage storage;
    Search(board, storage);
    storage.found.resize(storage.count);
    return std::move(storage.found);
}

std::span<const ChainPath> ChainSearch::FindReusing(const BoardModel& board) {
    Search(board, storage_);
    return {storage_.found.data(), storage_.count};
}

void ChainSearch::Search(const BoardModel& board, Storage& storage) const {
    storage.count = 0;
    storage.seenSets.clear();
    ColourLinks links(board);
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const BoardModel::Cell& cell = board.at(r, c);
            if (cell.kind == 0 || !cell.selectable) continue;
            storage.seenStates.clear();
            storage.statesEndingAt.fill(0);
            storage.lengthsEndingAt.fill(0);
            storage.path[0] = BoardModel::Index(r, c);
            storage.length = 1;
            Walk walk{links.slot(cell.colour), BoardModel::Bit(r, c), storage};
            Explore(walk, limits_.nodesPerStart);
        }
}

void ChainSearch::Record(Storage& storage) {
    if (storage.count == storage.found.size()) storage.found.emplace_back();
    ChainPath& chain = storage.found[storage.count++];
    chain.resize(storage.length);
    CellPos* out = chain.data();
    for (std::size_t i = 0; i < storage.length; ++i) out[i] = kPositions[static_cast<std::size_t>(storage.path[i])];
}

bool ChainSearch::IsKept(const Storage& storage, std::uint64_t cells, int end, std::size_t length) {
    const auto at = static_cast<std::size_t>(end);
    if ((cells & ~storage.statesEndingAt[at]) != 0) return false;
    if (length < 32 && (storage.lengthsEndingAt[at] >> length & 1u) == 0) return false;
    return storage.seenStates.contains(StateKey(cells, end));
}

bool ChainSearch::Keep(Storage& storage, std::uint64_t cells, int end, std::size_t length) {
    if (!storage.seenStates.insert(StateKey(cells, end))) return false;
    const auto at = static_cast<std::size_t>(end);
    storage.statesEndingAt[at] |= cells;
    if (length < 32) storage.lengthsEndingAt[at] |= 1u << length;
    return true;
}

int ChainSearch::Explore(Walk& walk, int budget) const {
    Storage& storage = walk.storage;
    int used = 1;
    if (static_cast<int>(storage.length) >= BoardModel::kMinChain && storage.seenSets.insert(walk.mask))
        Record(storage);
    if (static_cast<int>(storage.length) >= limits_.maxLength) return used;
    if (budget <= used) return used;  // no step left for any neighbour: no need to look for them

    // Neighbours in the order of their cells, which is row by row as a drag would scan them.
    std::uint64_t open =
        kNeighbours[static_cast<std::size_t>(storage.path[storage.length - 1])] & walk.links & ~walk.mask;
    // From one start, a path of up to three cells is the only way to its cells and end (it has at
    // most one cell between them): such states need no remembering.
    const std::size_t length = storage.length + 1;  // of the paths one step on
    const bool mayRepeat = length > 3;
    int next[8];
    int count = 0;
    for (; open != 0; open &= open - 1) {
        const int cell = std::countr_zero(open);
        const std::uint64_t cells = walk.mask | (std::uint64_t{1} << cell);
        if (!mayRepeat || !IsKept(storage, cells, cell, length)) next[count++] = cell;
    }
    for (int i = 0; i < count; ++i) {
        const int left = budget - used;
        if (left <= 0) break;
        const int cell = next[i];
        const std::uint64_t before = walk.mask;
        walk.mask |= std::uint64_t{1} << cell;
        // A sibling explored first may have reached the same state by another way.
        if (!mayRepeat || Keep(storage, walk.mask, cell, length)) {
            storage.path[storage.length++] = cell;
            used += Explore(walk, std::max(1, left / (count - i)));
            --storage.length;
        }
        walk.mask = before;
    }
    return used;
}
