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

void ChainSearch::KeySet::clear() {
    size_ = 0;
    if (++generation_ == 0) {  // wrapped: stamps of old generations could look current
        std::fill(stamps_.begin(), stamps_.end(), 0u);
        generation_ = 1;
    }
}

std::size_t ChainSearch::KeySet::slotOf(std::uint64_t key) const {
    const std::size_t mask = keys_.size() - 1;
    std::size_t slot = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> 32u) & mask;
    while (stamps_[slot] == generation_ && keys_[slot] != key) slot = (slot + 1) & mask;
    return slot;
}

bool ChainSearch::KeySet::contains(std::uint64_t key) const {
    if (keys_.empty()) return false;
    const std::size_t slot = slotOf(key);
    return stamps_[slot] == generation_;
}

bool ChainSearch::KeySet::insert(std::uint64_t key) {
    if (2 * (size_ + 1) > keys_.size()) grow();
    const std::size_t slot = slotOf(key);
    if (stamps_[slot] == generation_) return false;
    stamps_[slot] = generation_;
    keys_[slot] = key;
    ++size_;
    return true;
}

void ChainSearch::KeySet::grow() {
    std::vector<std::uint64_t> oldKeys(std::max<std::size_t>(512, keys_.size() * 2));
    std::vector<std::uint32_t> oldStamps(oldKeys.size(), 0u);
    oldKeys.swap(keys_);
    oldStamps.swap(stamps_);
    const std::uint32_t oldGeneration = generation_;
    generation_ = 1;
    for (std::size_t i = 0; i < oldKeys.size(); ++i)
        if (oldStamps[i] == oldGeneration) {
            const std::size_t slot = slotOf(oldKeys[i]);
            stamps_[slot] = generation_;
            keys_[slot] = oldKeys[i];
        }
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
    storage.path.reserve(static_cast<std::size_t>(std::max(1, limits_.maxLength)) + 1);
    ColourLinks links(board);
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const BoardModel::Cell& cell = board.at(r, c);
            if (cell.kind == 0 || !cell.selectable) continue;
            storage.seenStates.clear();
            storage.path.assign(1, BoardModel::Index(r, c));
            Walk walk{links.slot(cell.colour), BoardModel::Bit(r, c), storage};
            Explore(walk, limits_.nodesPerStart);
        }
}

void ChainSearch::Record(Storage& storage) {
    if (storage.count == storage.found.size()) storage.found.emplace_back();
    ChainPath& chain = storage.found[storage.count++];
    chain.clear();
    for (int cell : storage.path) chain.emplace_back(cell / BoardModel::kCols, cell % BoardModel::kCols);
}

int ChainSearch::Explore(Walk& walk, int budget) const {
    Storage& storage = walk.storage;
    int used = 1;
    if (static_cast<int>(storage.path.size()) >= BoardModel::kMinChain && storage.seenSets.insert(walk.mask))
        Record(storage);
    if (static_cast<int>(storage.path.size()) >= limits_.maxLength) return used;

    // Neighbours in the order of their cells, which is row by row as a drag would scan them.
    std::uint64_t open = kNeighbours[static_cast<std::size_t>(storage.path.back())] & walk.links & ~walk.mask;
    int next[8];
    int count = 0;
    for (; open != 0; open &= open - 1) {
        const int cell = std::countr_zero(open);
        if (!storage.seenStates.contains(StateKey(walk.mask | (std::uint64_t{1} << cell), cell))) next[count++] = cell;
    }
    for (int i = 0; i < count; ++i) {
        const int left = budget - used;
        if (left <= 0) break;
        const int cell = next[i];
        const std::uint64_t before = walk.mask;
        walk.mask |= std::uint64_t{1} << cell;
        // A sibling explored first may have reached the same state by another way.
        if (storage.seenStates.insert(StateKey(walk.mask, cell))) {
            storage.path.push_back(cell);
            used += Explore(walk, std::max(1, left / (count - i)));
            storage.path.pop_back();
        }
        walk.mask = before;
    }
    return used;
}
