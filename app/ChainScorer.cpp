/*
 * Predicts what a chain does to the board and turns that into one number. Simulate works on a
 * copy: it marks the chain, kills its cells in order with whatever they set off, then compares the
 * result with the untouched board for eggs and emptied cells. Value weighs that Effect against
 * what the goals still need, by way of Progress. Refilling is not simulated; its likely worth
 * enters Value as fixed shares.
 */
#include "app/ChainScorer.h"

#include <algorithm>

#include "level/MonsterType.h"
#include "level/ObjectKind.h"

namespace {

// The seed a hit ice block goes back to, which undoes a doubled seed that a blast has just given
// it.
constexpr int kFreshPointSeed = 100;

bool IsMineral(int kind) { return kind == Crystal || kind == Shovel; }
// Ice, crystals and shovels are left out: they keep their cell while other pieces drop past them.
bool Falls(int kind) { return kind == Monster || kind == Bomb || kind == HBlitz || kind == VBlitz || kind == Egg; }

// The removal of one piece with all it sets off, as the board does it.
class Removal {
public:
    Removal(BoardModel& board, ChainScorer::Effect& effect) : board_(board), effect_(effect) {}

    // Removes the neighbours first, by recursion, and then scores and clears the cell itself. The
    // cell must already be marked: that keeps it out of the areas collected from here on, its own
    // included, and so ends the recursion.
    void Kill(int row, int col) {
        BoardModel::Cell& P = board_.at(row, col);
        if (P.kind == 0) return;
        std::array<CellPos, BoardModel::kCells> area;
        // Collected in full before the first kill, because kills mark and clear the very cells
        // that the collection tests.
        const int count = CollectArea(row, col, area);
        for (int i = 0; i < count; ++i) {
            const auto [r, c] = area[static_cast<std::size_t>(i)];
            BoardModel::Cell& Q = board_.at(r, c);
            // Blasts spare crystals, shovels and eggs. An empty cell here was cleared by an
            // earlier kill of this same loop.
            if (Q.kind == Crystal || Q.kind == Shovel || Q.kind == Egg || Q.kind == 0) continue;
            if (Q.kind == Ice) {
                HitIce(r, c);
            } else {
                Q.marked = true;
                Kill(r, c);
            }
        }
        effect_.points += P.pointSeed;
        if (P.kind == Monster && P.colour >= 0 && P.colour < 5) ++effect_.monsters[static_cast<std::size_t>(P.colour)];
        if (P.kind == Crystal) ++effect_.crystals;
        if (P.kind == Ice) ++effect_.iceBlocks;
        if (P.kind == 0) return;
        P = BoardModel::Cell{};
        ++effect_.removed;
    }

private:
    // Bombs reach the eight cells around them and blitzes their whole row or column. Ice reaches
    // nothing, and other pieces just touch unmarked ice on their four sides, without changing its
    // seed.
    int CollectArea(int row, int col, std::array<CellPos, BoardModel::kCells>& area) {
        const BoardModel::Cell& P = board_.at(row, col);
        std::uint64_t taken = 0;
        int count = 0;
        auto add = [&](int r, int c) {
            if ((taken & BoardModel::Bit(r, c)) == 0) {
                taken |= BoardModel::Bit(r, c);
                area[static_cast<std::size_t>(count++)] = {r, c};
            }
        };
        auto reach = [&](int r, int c) {
            if (!BoardModel::OnBoard(r, c)) return;
            BoardModel::Cell& q = board_.at(r, c);
            // Marked cells are chain pieces or are already being dealt with, so they keep their
            // own seed. A blitz also passes over its own cell through this test.
            if (q.kind == 0 || q.marked) return;
            // A blast hands on twice its own seed: a bomb worth 100 makes a neighbouring blitz
            // worth 200, and the cells that blitz then reaches worth 400. The last blast to reach
            // a cell decides.
            q.pointSeed = 2 * P.pointSeed;
            add(r, c);
        };
        switch (P.kind) {
            case Bomb:
                for (int dr = -1; dr <= 1; ++dr)
                    for (int dc = -1; dc <= 1; ++dc)
                        if (dr != 0 || dc != 0) reach(row + dr, col + dc);
                break;
            case HBlitz:
                for (int c = 0; c < BoardModel::kCols; ++c) reach(row, c);
                break;
            case VBlitz:
                for (int r = 0; r < BoardModel::kRows; ++r) reach(r, col);
                break;
            case Ice:
                break;
            default: {
                const int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
                for (const auto& o : offsets) {
                    const int r = row + o[0];
                    const int c = col + o[1];
                    if (!BoardModel::OnBoard(r, c)) continue;
                    const BoardModel::Cell& q = board_.at(r, c);
                    if (q.kind == Ice && !q.marked) add(r, c);
                }
                break;
            }
        }
        return count;
    }

    // For ice the colour is the number of layers left. At 2, a hit leaves 1 and the block stays,
    // marked so that later collections pass it over. At 1, a hit leaves 0 and the block is killed
    // for the fresh seed of 100.
    void HitIce(int row, int col) {
        BoardModel::Cell& ice = board_.at(row, col);
        --ice.colour;
        ++effect_.iceLayers;
        if (ice.colour >= 0) ice.pointSeed = kFreshPointSeed;
        ice.marked = true;
        if (ice.colour <= 0) Kill(row, col);
    }

    BoardModel& board_;
    ChainScorer::Effect& effect_;
};

// Pieces in the way do not matter here, just blocked cells. Zero means there is no open cell
// further down.
int OpenCellsBelow(const BoardModel& board, int row, int col) {
    int open = 0;
    for (int r = row + 1; r < BoardModel::kRows; ++r) open += !board.at(r, col).blocked;
    return open;
}

// Rows of the eggs in a column, bottom first, after the column has fallen as the board lets it.
std::vector<int> EggRowsAfterFall(const BoardModel& board, int col) {
    std::array<int, BoardModel::kRows> kind{};
    for (int r = 0; r < BoardModel::kRows; ++r) kind[static_cast<std::size_t>(r)] = board.at(r, col).kind;
    // Goes from the bottom up, so that each piece can use the cells left by those beneath it.
    for (int r = BoardModel::kRows - 1; r >= 0; --r) {
        if (!Falls(kind[static_cast<std::size_t>(r)])) continue;
        int target = -1;
        // Runs on to the bottom without stopping at a match, so the target is the lowest empty
        // open cell, even beyond ice or a mineral.
        for (int t = r + 1; t < BoardModel::kRows; ++t)
            if (kind[static_cast<std::size_t>(t)] == 0 && !board.at(t, col).blocked) target = t;
        if (target < 0) continue;
        kind[static_cast<std::size_t>(target)] = kind[static_cast<std::size_t>(r)];
        kind[static_cast<std::size_t>(r)] = 0;
    }
    std::vector<int> rows;
    for (int r = BoardModel::kRows - 1; r >= 0; --r)
        if (kind[static_cast<std::size_t>(r)] == Egg) rows.push_back(r);
    return rows;
}

void WeighEggs(const BoardModel& before, const BoardModel& after, ChainScorer::Effect& effect) {
    // Eggs are paired by their rank from the bottom, which works because a fall never lets one egg
    // overtake another in its column.
    for (int c = 0; c < BoardModel::kCols; ++c) {
        std::vector<int> eggsBefore;
        for (int r = BoardModel::kRows - 1; r >= 0; --r)
            if (before.at(r, c).kind == Egg) eggsBefore.push_back(r);
        if (eggsBefore.empty()) continue;
        const std::vector<int> eggsAfter = EggRowsAfterFall(after, c);
        for (std::size_t i = 0; i < eggsBefore.size() && i < eggsAfter.size(); ++i) {
            const int distanceBefore = OpenCellsBelow(before, eggsBefore[i], c);
            const int distanceAfter = OpenCellsBelow(after, eggsAfter[i], c);
            // An egg with nothing open below has no way left to go, and would divide by zero
            // further down.
            if (distanceBefore == 0) continue;
            // An egg that had 4 open cells below and now has 3 adds 0.25 of descent; with none
            // left it counts as collected instead.
            if (distanceAfter == 0)
                ++effect.eggsCollected;
            else
                effect.eggDescent += static_cast<double>(distanceBefore - distanceAfter) / distanceBefore;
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
            if (underEgg && kind != 0 && kind != Egg) blockers |= BoardModel::Bit(r, c);
            underEgg = underEgg || kind == Egg;
        }
    }
    return blockers;
}

std::uint64_t Minerals(const BoardModel& board) {
    std::uint64_t minerals = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c)
            if (IsMineral(board.at(r, c).kind)) minerals |= BoardModel::Bit(r, c);
    return minerals;
}

// Cells the chain empties next to one of `targets` that stays: new pieces drop in beside it.
int EmptiedBeside(const BoardModel& before, const BoardModel& after, std::uint64_t targets) {
    int count = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            // A removed target is not counted itself. A cell counts once, however many remaining
            // targets lie around it.
            if (before.at(r, c).kind == 0 || after.at(r, c).kind != 0 || (targets & BoardModel::Bit(r, c))) continue;
            bool beside = false;
            for (int dr = -1; dr <= 1 && !beside; ++dr)
                for (int dc = -1; dc <= 1 && !beside; ++dc)
                    beside = BoardModel::OnBoard(r + dr, c + dc) && (targets & BoardModel::Bit(r + dr, c + dc)) &&
                             after.at(r + dr, c + dc).kind != 0;
            count += beside;
        }
    return count;
}

}  // namespace

ChainScorer::Effect ChainScorer::Simulate(const BoardModel& board, const ChainPath& chain) {
    Effect effect;
    BoardModel after = board;
    bool foundCrystal = false;
    bool foundShovel = false;
    // The whole chain is marked before the first kill, so a blast early in the chain leaves the
    // later pieces to be scored by their own turn.
    for (const auto& [r, c] : chain) {
        BoardModel::Cell& cell = after.at(r, c);
        cell.marked = true;
        foundCrystal = foundCrystal || cell.kind == Crystal;
        foundShovel = foundShovel || cell.kind == Shovel;
    }
    Removal removal(after, effect);
    for (std::size_t i = 0; i < chain.size(); ++i) {
        const auto [r, c] = chain[i];
        BoardModel::Cell& cell = after.at(r, c);
        // The first three pieces keep their seed; the fourth gains 50, the fifth 100, the sixth
        // 150.
        if (i > 2) cell.pointSeed += 50 * static_cast<int>(i) - 100;
        // Crystals and shovels go just when the chain holds at least one of both; otherwise they
        // stay on the board.
        if (!IsMineral(cell.kind) || (foundCrystal && foundShovel)) removal.Kill(r, c);
    }
    WeighEggs(board, after, effect);
    effect.besideMinerals = EmptiedBeside(board, after, Minerals(board));
    effect.besideEggBlockers = EmptiedBeside(board, after, EggBlockers(board));
    return effect;
}

// Gives nothing for a finished objective, and no credit beyond what is still needed. With a total
// of 20 and 10 to go, an amount of 5 gives 5/20 * (0.5 + 10/20) = 0.25; with all 20 to go it gives
// 0.375.
double ChainScorer::Progress(int id, double amount) const {
    const int need = goals_.remaining(id);
    if (need <= 0 || amount <= 0.0) return 0.0;
    const double total = goals_.objective[static_cast<std::size_t>(id)];
    // Objectives that lag behind weigh more: the level needs all of them.
    return std::min(amount, static_cast<double>(need)) / total * (0.5 + need / total);
}

double ChainScorer::Value(const BoardModel& board, const Effect& effect) const {
    double value = 0.0;
    for (int colour = BLUE; colour <= YELLOW; ++colour)
        value += Progress(colour, effect.monsters[static_cast<std::size_t>(colour)]);
    value += Progress(SCORE, effect.points);
    value += Progress(CRYSTAL, effect.crystals);
    // Three layers of ice weigh as much as one unit of this objective.
    value += Progress(CANDY, effect.iceLayers / 3.0);
    if (goals_.remaining(EGG) > 0) {
        // Every refilled cell may release an egg (one in ten) while the board holds few.
        const bool releasing = board.eggPool > 0 && board.eggsOnBoard <= 3;
        const double released = releasing ? effect.removed * kEggReleaseShare : 0.0;
        const double stirred = kStirShare * effect.besideEggBlockers;
        value += Progress(EGG, effect.eggsCollected + kEggDescentShare * effect.eggDescent + released + stirred);
    }
    // New pieces around a crystal give another chance of linking it to its shovel.
    if (effect.crystals == 0) value += Progress(CRYSTAL, kStirShare * effect.besideMinerals);
    // Points count here even without a score objective, which separates chains that serve the
    // goals equally. The lower limit of 1 avoids dividing by zero.
    value += kPointWeight * effect.points / std::max(1, goals_.threeStarScore);
    return value;
}
