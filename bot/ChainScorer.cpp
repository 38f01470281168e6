/*
 * Estimates what a chain does and turns it into one number. Simulate adds the effect up from the
 * facts when the board has no egg and the chain holds just ordinary monsters, none across an edge
 * from ice; otherwise PlayOut runs the rules on a copy. Value then weighs the effect by what each
 * objective still lacks. The facts must be built from the same board as the chain and rebuilt once
 * it changes. Cell sets are 64-bit masks in row-by-row order, so a shift by one moves a column and
 * a shift by kCols moves a row.
 */
#include "bot/ChainScorer.h"

#include <algorithm>
#include <bit>

#include "level/MonsterType.h"
#include "level/ObjectKind.h"

namespace {

// What the board's own rules say the chain removed.
void CountRemovals(const BoardEvents& events, ChainScorer::Effect& effect) {
    for (const BoardEvent& event : events) switch (event.type) {
        case BoardEvent::Type::Scored:
            effect.points += event.points;
            break;
        case BoardEvent::Type::IceLayerLost:
            ++effect.iceLayers;
            break;
        case BoardEvent::Type::Removed:
            ++effect.removed;
            // The range test keeps the index inside the five counters; a monster of another colour
            // still counts as a removed cell.
            if (event.kind == Monster && event.colour >= 0 && event.colour < 5)
                ++effect.monsters[static_cast<std::size_t>(event.colour)];
            if (event.kind == Crystal) ++effect.crystals;
            if (event.kind == Ice) ++effect.iceBlocks;
            break;
        default:
            break;
        }
}

// Blocked cells do not count, so an egg with nothing but blocked cells below it is at distance 0,
// as on the bottom row.
int OpenCellsBelow(const BoardModel& board, int row, int col) {
    int open = 0;
    for (int r = row + 1; r < BoardModel::kRows; ++r) open += !board.at(r, col).blocked;
    return open;
}

// Rows of the eggs in a column, bottom first.
std::vector<int> EggRows(const BoardModel& board, int col) {
    std::vector<int> rows;
    for (int r = BoardModel::kRows - 1; r >= 0; --r)
        if (board.at(r, col).kind == Egg) rows.push_back(r);
    return rows;
}

// How far the eggs come down once what stands under them has fallen as the board lets it.
void WeighEggs(const BoardModel& before, const BoardModel& fallen, ChainScorer::Effect& effect) {
    for (int c = 0; c < BoardModel::kCols; ++c) {
        const std::vector<int> eggsBefore = EggRows(before, c);
        if (eggsBefore.empty()) continue;
        const std::vector<int> eggsAfter = EggRows(fallen, c);
        // Pairs the lowest egg before with the lowest after, and so on upwards; the shorter list
        // ends the pairing.
        for (std::size_t i = 0; i < eggsBefore.size() && i < eggsAfter.size(); ++i) {
            const int distanceBefore = OpenCellsBelow(before, eggsBefore[i], c);
            const int distanceAfter = OpenCellsBelow(fallen, eggsAfter[i], c);
            // Such an egg has no way left to gain, and its distance would be a zero divisor below.
            if (distanceBefore == 0) continue;
            // An egg going from 4 open cells below it to 1 gains 3 / 4 = 0.75 of its way; one that
            // reaches 0 counts as collected and adds no descent.
            if (distanceAfter == 0) ++effect.eggsCollected;
            else effect.eggDescent += static_cast<double>(distanceBefore - distanceAfter) / distanceBefore;
        }
    }
}

// Pieces under an egg in its column: what has to go before the egg reaches the bottom.
std::uint64_t EggBlockers(const BoardModel& board) {
    std::uint64_t blockers = 0;
    for (int c = 0; c < BoardModel::kCols; ++c) {
        bool underEgg = false;
        for (int r = 0; r < BoardModel::kRows; ++r) {
            const int kind = board.at(r, c).kind;
            // Rows run from the top, so the flag tells of an egg higher up. An egg under another
            // egg is not a blocker itself, but pieces below it are.
            if (underEgg && kind != 0 && kind != Egg) blockers |= BoardModel::Bit(r, c);
            underEgg = underEgg || kind == Egg;
        }
    }
    return blockers;
}

bool HoldsEgg(const BoardModel& board) {
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c)
            if (board.at(r, c).kind == Egg) return true;
    return false;
}

std::uint64_t Minerals(const BoardModel& board) {
    std::uint64_t minerals = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c)
            if (BoardModel::IsMineral(board.at(r, c).kind)) minerals |= BoardModel::Bit(r, c);
    return minerals;
}

// The cells holding a piece, one bit per cell.
std::uint64_t Pieces(const BoardModel& board) {
    std::uint64_t pieces = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c)
            if (board.holdsPiece(r, c)) pieces |= BoardModel::Bit(r, c);
    return pieces;
}

// The cells in `cells` and the eight around each.
std::uint64_t WithNeighbours(std::uint64_t cells) {
    std::uint64_t firstColumn = 0;
    for (int r = 0; r < BoardModel::kRows; ++r) firstColumn |= BoardModel::Bit(r, 0);
    const std::uint64_t lastColumn = firstColumn << (BoardModel::kCols - 1);
    // Needs a board of fewer than 64 cells: shifting a 64-bit value by 64 is undefined.
    const std::uint64_t board = (std::uint64_t{1} << BoardModel::kCells) - 1;
    // A plain shift would carry a cell of the last column into the first column of the next row,
    // and the other way round; the two masks drop those. Widening sideways first is what lets the
    // row shifts below reach the corners.
    const std::uint64_t row = (cells | ((cells << 1) & ~firstColumn) | ((cells >> 1) & ~lastColumn)) & board;
    return (row | (row << BoardModel::kCols) | (row >> BoardModel::kCols)) & board;
}

// The cells next to `cells` across an edge (not a corner), without `cells` themselves.
std::uint64_t Orthogonal(std::uint64_t cells) {
    std::uint64_t firstColumn = 0;
    for (int r = 0; r < BoardModel::kRows; ++r) firstColumn |= BoardModel::Bit(r, 0);
    const std::uint64_t lastColumn = firstColumn << (BoardModel::kCols - 1);
    const std::uint64_t board = (std::uint64_t{1} << BoardModel::kCells) - 1;
    const std::uint64_t across = ((cells << 1) & ~firstColumn) | ((cells >> 1) & ~lastColumn);
    // The row shifts start from the cells themselves and not from the widened row, so corners stay
    // out.
    return (across | (cells << BoardModel::kCols) | (cells >> BoardModel::kCols)) & board & ~cells;
}

// Cells the chain empties next to one of `targets` that stays: new pieces drop in beside it.
int EmptiedBeside(std::uint64_t piecesBefore, std::uint64_t piecesAfter, std::uint64_t targets) {
    // Targets that went are left out on both sides: they are not counted as emptied cells, and
    // their surroundings do not count either. A cell beside two remaining targets counts once.
    const std::uint64_t emptied = piecesBefore & ~piecesAfter & ~targets;
    return std::popcount(emptied & WithNeighbours(targets & piecesAfter));
}

}  // namespace

ChainScorer::BoardFacts::BoardFacts(const BoardModel& board)
    : holdsEgg(HoldsEgg(board)), pieces(Pieces(board)), minerals(Minerals(board)), eggBlockers(EggBlockers(board)) {
    std::uint64_t ice = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const ObjectKind kind = board.at(r, c).kind;
            if (kind == Monster) plainMonsters |= BoardModel::Bit(r, c);
            if (kind == Ice) ice |= BoardModel::Bit(r, c);
            const auto index = static_cast<std::size_t>(BoardModel::Index(r, c));
            pointSeeds[index] = board.at(r, c).PointSeed;
            colours[index] = board.at(r, c).colour;
        }
    // Ice is matched across edges only, while the mineral mask takes in the corners too, as
    // EmptiedBeside does in a full playout.
    besideIce = Orthogonal(ice);
    besideMinerals = WithNeighbours(minerals);
}

ChainScorer::Effect ChainScorer::Simulate(const BoardModel& board, const BoardFacts& facts, const ChainPath& chain) {
    // The sum below does not model falling, which is what decides an egg's gain.
    if (facts.holdsEgg) return PlayOut(board, facts, chain);
    // Each monster scores its worth with the long-chain bonus of its place and goes; nothing else does.
    Effect effect;
    std::uint64_t cells = 0;
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto [r, c] = chain[i];
        const std::uint64_t bit = BoardModel::Bit(r, c);
        if (cells & bit) return PlayOut(board, facts, chain);  // a cell twice: the rules say what it does
        cells |= bit;
        const BoardModel::Cell& cell = board.at(r, c);
        // The bonus depends on the place in the chain, so the order of the cells matters and not
        // just their set.
        effect.points += cell.PointSeed + BoardModel::LongChainBonus(i);
        if (cell.colour >= 0 && cell.colour < 5) ++effect.monsters[static_cast<std::size_t>(cell.colour)];
    }
    // Tested once the whole set is known; the partial sum is dropped and the playout starts from a
    // fresh effect.
    if ((cells & ~facts.plainMonsters) != 0 || (cells & facts.besideIce) != 0) return PlayOut(board, facts, chain);
    effect.removed = static_cast<int>(chain.size());
    // No mineral leaves in this case, so each chain cell beside one counts without comparing the
    // board before and after.
    if (const std::uint64_t beside = cells & facts.besideMinerals) effect.besideMinerals = std::popcount(beside);
    return effect;
}

ChainScorer::Effect ChainScorer::Simulate(const BoardModel& board, const BoardFacts& facts,
                                          std::span<const std::uint8_t> cells, std::uint64_t set) {
    // Has no test for repeated cells, unlike the path version: the caller must pass each cell once
    // and a set that matches the list.
    if (facts.holdsEgg || (set & ~facts.plainMonsters) != 0 || (set & facts.besideIce) != 0) {
        thread_local ChainPath chain;
        chain.clear();
        // Turns an index back into row and column: on a board seven columns wide, 17 would be row
        // 2, column 3.
        for (const std::uint8_t cell : cells) chain.emplace_back(cell / BoardModel::kCols, cell % BoardModel::kCols);
        return PlayOut(board, facts, chain);
    }
    Effect effect;
    for (std::size_t i = 0; i < cells.size(); ++i) {
        effect.points += facts.pointSeeds[cells[i]] + BoardModel::LongChainBonus(i);
        const int colour = facts.colours[cells[i]];
        if (colour >= 0 && colour < 5) ++effect.monsters[static_cast<std::size_t>(colour)];
    }
    effect.removed = static_cast<int>(cells.size());
    if (const std::uint64_t beside = set & facts.besideMinerals) effect.besideMinerals = std::popcount(beside);
    return effect;
}

ChainScorer::Effect ChainScorer::PlayOut(const BoardModel& board, const BoardFacts& facts, const ChainPath& chain) {
    Effect effect;
    BoardModel after = board;
    // One buffer per thread for the events of every candidate: the search plays thousands.
    thread_local BoardEvents events;
    // The buffer still holds the previous playout's events, which would otherwise be counted
    // again.
    events.clear();
    after.RemoveChain(chain, events);
    CountRemovals(events, effect);
    if (facts.holdsEgg) {
        // The fall runs on a second copy because the emptied cells are read from the first one
        // below, before pieces move into the gaps. The removal events are already counted, so
        // their buffer can be reused.
        BoardModel fallen = after;
        events.clear();
        fallen.Fall(events);
        WeighEggs(board, fallen, effect);
    }
    const std::uint64_t left = Pieces(after);
    effect.besideMinerals = EmptiedBeside(facts.pieces, left, facts.minerals);
    effect.besideEggBlockers = EmptiedBeside(facts.pieces, left, facts.eggBlockers);
    return effect;
}

double ChainScorer::Progress(int id, double amount) const {
    const int need = goals_.remaining(id);
    if (need <= 0 || amount <= 0.0) return 0.0;
    // The amount is capped at the need, so a surplus earns nothing. With an objective of 20 and
    // none collected, 5 more give 5 / 20 * 1.5 = 0.375; with 15 collected, the same 5 give 5 / 20
    // * 0.75 = 0.1875.
    const double total = goals_.objective[static_cast<std::size_t>(id)];
    // Objectives that lag behind weigh more: the level needs all of them.
    return std::min(amount, static_cast<double>(need)) / total * (0.5 + need / total);
}

double ChainScorer::Value(const BoardModel& board, const Effect& effect) const {
    double value = 0.0;
    for (int colour = BLUE; colour <= YELLOW; ++colour)
        value += Progress(colour, effect.monsters[static_cast<std::size_t>(colour)]);
    value += Progress(SCORE, static_cast<double>(effect.points));
    value += Progress(CRYSTAL, effect.crystals);
    // Three layers weigh as one unit of the objective, so a chain that merely cracks ice already
    // earns a part.
    value += Progress(CANDY, effect.iceLayers / 3.0);
    if (goals_.remaining(EGG) > 0) {
        // Every refilled cell may release an egg (one in ten) while the board holds few.
        const bool releasing = board.eggPool > 0 && board.eggsOnBoard <= 3;
        // Emptying 6 cells counts as 6 * 0.05 = 0.3 of an egg.
        const double released = releasing ? effect.removed * kEggReleaseShare : 0.0;
        const double stirred = kStirShare * effect.besideEggBlockers;
        value += Progress(EGG, effect.eggsCollected + kEggDescentShare * effect.eggDescent + released + stirred);
    }
    // New pieces around a crystal give another chance of linking it to its shovel.
    if (effect.crystals == 0) value += Progress(CRYSTAL, kStirShare * effect.besideMinerals);
    // Added whatever the objectives lack, so points still rank the chains once each objective is
    // met. 300 points against a three-star score of 3000 add 0.35 * 0.1 = 0.035; the floor of 1
    // avoids dividing by zero.
    value += kPointWeight * static_cast<double>(effect.points) / std::max(1, goals_.threeStarScore);
    return value;
}
