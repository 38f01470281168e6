#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "board/BoardModel.h"
#include "bot/BotGoals.h"

// What a chain would do for the level: it plays the chain on a copy of the board with the
// board's own rules (BoardModel) and lets what stands under the eggs fall; then it weighs the
// outcome against what the level still asks for. Neither step draws from a generator, so the
// game's draws are untouched.
class ChainScorer {
public:
    // Points of a move, against the three-star score, next to progress on the objectives.
    static constexpr double kPointWeight = 0.35;
    // Bringing an egg all the way down is worth this share of collecting it.
    static constexpr double kEggDescentShare = 0.7;
    // New pieces beside what blocks an egg, or beside a crystal or shovel that no chain reaches
    // yet, may bring the colour that links it: worth this share of the objective per cell.
    static constexpr double kStirShare = 0.05;
    // An emptied cell that may refill with an egg, against collecting one.
    static constexpr double kEggReleaseShare = 0.05;

    struct Effect {
        std::int64_t points = 0;
        std::array<int, 5> monsters{};  // ordinary monsters removed, by colour
        int crystals = 0;
        int iceLayers = 0;  // layers taken off ice, the last layer of a removed block included
        int iceBlocks = 0;
        int removed = 0;  // cells emptied
        int eggsCollected = 0;
        double eggDescent = 0.0;    // per egg, the share of its way to the bottom gained
        int besideMinerals = 0;     // cells emptied next to a crystal or shovel that stays
        int besideEggBlockers = 0;  // cells emptied next to a piece that stays under an egg
        bool operator==(const Effect&) const = default;
    };

    // What every candidate on one board shares, worked out once a decision.
    struct BoardFacts {
        explicit BoardFacts(const BoardModel& board);
        bool holdsEgg = false;
        std::uint64_t pieces = 0;
        std::uint64_t minerals = 0;
        std::uint64_t eggBlockers = 0;
        std::uint64_t plainMonsters = 0;   // ordinary monsters: removing one sets nothing off
        std::uint64_t besideIce = 0;       // cells whose removal may reach ice
        std::uint64_t besideMinerals = 0;  // cells next to a crystal or shovel
        // Per cell index, what a plain chain adds up.
        std::array<std::int64_t, BoardModel::kCells> pointSeeds{};
        std::array<int, BoardModel::kCells> colours{};
    };

    explicit ChainScorer(const BotGoals& goals) : goals_(goals) {}

    static Effect Simulate(const BoardModel& board, const ChainPath& chain) {
        return Simulate(board, BoardFacts(board), chain);
    }
    // A chain of ordinary monsters away from ice, on a board without eggs, removes just its own
    // cells: its effect is added up from them. Any other plays out on a copy of the board.
    static Effect Simulate(const BoardModel& board, const BoardFacts& facts, const ChainPath& chain);
    // The same for a chain given as cell indices (row * kCols + col), each cell once, and their set.
    static Effect Simulate(const BoardModel& board, const BoardFacts& facts, std::span<const std::uint8_t> cells,
                           std::uint64_t set);
    // The same, always on a copy of the board (the rules' own answer).
    static Effect PlayOut(const BoardModel& board, const BoardFacts& facts, const ChainPath& chain);
    double Value(const BoardModel& board, const Effect& effect) const;
    double Value(const BoardModel& board, const ChainPath& chain) const { return Value(board, Simulate(board, chain)); }
    double Value(const BoardModel& board, const BoardFacts& facts, const ChainPath& chain) const {
        return Value(board, Simulate(board, facts, chain));
    }
    double Value(const BoardModel& board, const BoardFacts& facts, std::span<const std::uint8_t> cells,
                 std::uint64_t set) const {
        return Value(board, Simulate(board, facts, cells, set));
    }

private:
    double Progress(int id, double amount) const;

    BotGoals goals_;
};
