#pragma once

#include <cstdint>
#include <unordered_set>
#include <vector>

#include "app/BoardModel.h"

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

    static bool Links(const BoardModel& board, int row, int col, int colour);

private:
    struct Walk {
        const BoardModel& board;
        int colour;
        ChainPath path;
        std::uint64_t mask = 0;
        std::unordered_set<std::uint64_t> seenStates;
        std::unordered_set<std::uint64_t>& seenSets;
        std::vector<ChainPath>& found;
    };

    int Explore(Walk& walk, int budget) const;

    Limits limits_;
};
