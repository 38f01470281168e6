#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "board/BoardModel.h"

// Lists the chains a drag can make on a board: paths of three or more selectable pieces of one
// colour, each one of the eight cells around the one before it. Each set of cells comes once,
// with the first path found for it. The search is bounded: paths end at `maxLength` cells, and
// each starting cell gets `nodesPerStart` steps of the search, shared out evenly among the
// branches so that short chains in every direction are seen before long ones in one.
class ChainSearch {
public:
    struct Limits {
        int maxLength = 12;
        int nodesPerStart = 160;
    };

    // The chains of one search in the order found, kept flat: each is its cells as indices
    // (row * kCols + col) in drag order, every cell once, with the set of them as a bit mask.
    class Chains {
    public:
        std::size_t size() const { return entries_.size(); }
        bool empty() const { return entries_.empty(); }
        std::span<const std::uint8_t> cells(std::size_t i) const {
            return {cells_.data() + entries_[i].offset, entries_[i].length};
        }
        std::uint64_t set(std::size_t i) const { return entries_[i].set; }
        ChainPath path(std::size_t i) const;

    private:
        friend class ChainSearch;
        struct Entry {
            std::uint64_t set;
            std::uint32_t offset;
            std::uint32_t length;
        };
        void clear() {
            entries_.clear();
            cells_.clear();
        }
        std::vector<Entry> entries_;
        std::vector<std::uint8_t> cells_;
    };

    ChainSearch() = default;
    explicit ChainSearch(Limits limits) : limits_(limits) {}

    std::vector<ChainPath> Find(const BoardModel& board) const;
    // The same chains, kept in this search's own storage until its next call: once warm, a
    // decision allocates nothing.
    const Chains& FindReusing(const BoardModel& board);

    static bool Links(const BoardModel& board, int row, int col, int colour);
    static CellPos PositionOf(int cell) { return {cell / BoardModel::kCols, cell % BoardModel::kCols}; }

private:
    // A set of keys below 2^54 in one flat table, emptied in constant time by moving to a new
    // generation; it keeps its storage from one search to the next. Each slot holds its key with
    // the generation it was taken in above it, so a probe reads one word.
    class KeySet {
    public:
        static constexpr int kKeyBits = 54;
        void clear();
        bool contains(std::uint64_t key) const {
            if (slots_.empty()) return false;
            const std::size_t mask = slots_.size() - 1;
            const std::uint64_t wanted = stamped(key);
            for (std::size_t slot = slotOf(key);; slot = (slot + 1) & mask) {
                if (slots_[slot] == wanted) return true;
                if (!taken(slots_[slot])) return false;
            }
        }
        // False when it was there already.
        bool insert(std::uint64_t key) {
            if (2 * (size_ + 1) > slots_.size()) grow();
            const std::size_t mask = slots_.size() - 1;
            const std::uint64_t wanted = stamped(key);
            std::size_t slot = slotOf(key);
            for (; taken(slots_[slot]); slot = (slot + 1) & mask)
                if (slots_[slot] == wanted) return false;
            slots_[slot] = wanted;
            ++size_;
            return true;
        }
        // For a key known to be missing.
        void add(std::uint64_t key) {
            if (2 * (size_ + 1) > slots_.size()) grow();
            const std::size_t mask = slots_.size() - 1;
            std::size_t slot = slotOf(key);
            while (taken(slots_[slot])) slot = (slot + 1) & mask;
            slots_[slot] = stamped(key);
            ++size_;
        }

    private:
        std::size_t slotOf(std::uint64_t key) const {
            return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_);
        }
        std::uint64_t stamped(std::uint64_t key) const { return key | generation_ << kKeyBits; }
        bool taken(std::uint64_t slot) const { return slot >> kKeyBits == generation_; }
        void grow();

        std::vector<std::uint64_t> slots_;
        unsigned shift_ = 64;  // 64 - log2 of the table's size
        std::uint64_t generation_ = 1;
        std::size_t size_ = 0;
    };

    // What one search keeps between calls.
    struct Storage {
        KeySet seenSets;    // cells of every chain found
        KeySet seenStates;  // cells used and the cell the path ends on, per starting cell
        // Per end cell, every cell of the states kept that end there, and their lengths: a state
        // with a cell outside them, or of another length, was never kept and needs no look in the set.
        std::array<std::uint64_t, BoardModel::kCells> statesEndingAt{};
        std::array<std::uint64_t, BoardModel::kCells> lengthsEndingAt{};  // bit n: a state of n cells
        std::array<std::uint8_t, BoardModel::kCells> path{};              // a path holds each cell once
        std::size_t length = 0;                                           // of the path
        Chains found;
    };

    struct Walk {
        std::uint64_t links = 0;  // the cells this walk's colour links through
        std::uint64_t mask = 0;   // the cells of the path
        Storage& storage;
    };

    void Search(const BoardModel& board, Storage& storage) const;
    int Explore(Walk& walk, int budget) const;
    static void Record(Storage& storage, std::uint64_t set);

    Limits limits_;
    Storage storage_;
};
