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

    ChainSearch() = default;
    explicit ChainSearch(Limits limits) : limits_(limits) {}

    std::vector<ChainPath> Find(const BoardModel& board) const;
    // The same chains, kept in this search's own storage until its next call: once warm, a
    // decision allocates nothing.
    std::span<const ChainPath> FindReusing(const BoardModel& board);

    static bool Links(const BoardModel& board, int row, int col, int colour);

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
            return taken(slots_[slotOf(key)]);
        }
        // False when it was there already.
        bool insert(std::uint64_t key) {
            if (2 * (size_ + 1) > slots_.size()) grow();
            std::uint64_t& slot = slots_[slotOf(key)];
            if (taken(slot)) return false;
            slot = stamped(key);
            ++size_;
            return true;
        }

    private:
        std::size_t slotOf(std::uint64_t key) const {
            const std::size_t mask = slots_.size() - 1;
            const std::uint64_t wanted = stamped(key);
            std::size_t slot = static_cast<std::size_t>(((key ^ (key >> 29u)) * 0xBF58476D1CE4E5B9ULL) >> 40u) & mask;
            while (taken(slots_[slot]) && slots_[slot] != wanted) slot = (slot + 1) & mask;
            return slot;
        }
        std::uint64_t stamped(std::uint64_t key) const { return key | generation_ << kKeyBits; }
        bool taken(std::uint64_t slot) const { return slot >> kKeyBits == generation_; }
        void grow();

        std::vector<std::uint64_t> slots_;
        std::uint64_t generation_ = 1;
        std::size_t size_ = 0;
    };

    // What one search keeps between calls; the result is the first `count` paths.
    struct Storage {
        KeySet seenSets;    // cells of every chain found
        KeySet seenStates;  // cells used and the cell the path ends on, per starting cell
        // Per end cell, every cell of the states kept that end there, and their lengths: a state
        // with a cell outside them, or of another length, was never kept and needs no look in the set.
        std::array<std::uint64_t, BoardModel::kCells> statesEndingAt{};
        std::array<std::uint32_t, BoardModel::kCells> lengthsEndingAt{};  // bit n: a state of n cells
        std::array<int, BoardModel::kCells> path{};                       // cell indices: a path holds each cell once
        std::size_t length = 0;                                           // of the path
        std::vector<ChainPath> found;
        std::size_t count = 0;
    };

    struct Walk {
        std::uint64_t links = 0;  // the cells this walk's colour links through
        std::uint64_t mask = 0;   // the cells of the path
        Storage& storage;
    };

    void Search(const BoardModel& board, Storage& storage) const;
    int Explore(Walk& walk, int budget) const;
    static void Record(Storage& storage);
    // Whether this start's search has been in the state of these cells ending on `end`; Keep notes
    // it (false when it was there already).
    static bool IsKept(const Storage& storage, std::uint64_t cells, int end, std::size_t length);
    static bool Keep(Storage& storage, std::uint64_t cells, int end, std::size_t length);

    Limits limits_;
    Storage storage_;
};
