/*
 * Turns a day number into the set of mechanics that day plays with, using only the table below and
 * a seeded draw, so a day gets the same answer on every call. ForDay splits the day number into a
 * block and a place in it, Block deals that block and mends its seam, and DealtBlock fills a pool
 * from the table and deals it out. Nothing but the table is kept between calls. Row order, level
 * counts and the way of drawing together fix the calendar: changing one of them moves days to
 * other mechanics.
 */
#include "daily/DailyRotation.h"

#include <algorithm>
#include <utility>

#include "daily/DailySeeds.h"
#include "platform/CalendarDate.h"
#include "platform/Random.h"

namespace {

constexpr int kDealAttempts = 100;

DailyRotation::Combination row(std::uint16_t bits, int levels) { return {Mechanics(bits), levels}; }

// A deal draws each next entry among those unlike the one before; it fails when only entries
// like it are left.
bool dealWithoutRepeats(std::vector<Mechanics> pool, Random& random, std::vector<Mechanics>& order) {
    order.clear();
    std::vector<std::size_t> unlike;
    while (!pool.empty()) {
        unlike.clear();
        // Places in the pool are gathered, not distinct values, so a combination with 8 copies
        // left is 8 times as likely to be drawn as one with a single copy.
        for (std::size_t i = 0; i < pool.size(); ++i)
            if (order.empty() || !(pool[i] == order.back())) unlike.push_back(i);
        if (unlike.empty()) return false;
        // The drawn number is used directly as an index, so the range has to stop short of its
        // upper bound.
        const std::size_t pick = unlike[static_cast<std::size_t>(random.range(0, static_cast<int>(unlike.size())))];
        order.push_back(pool[pick]);
        // Erasing keeps the remaining entries in order. Filling the gap with the last entry would
        // be quicker but would change what later draws pick for the same seed.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    return true;
}

}  // namespace

const std::vector<DailyRotation::Combination>& DailyRotation::LevelCombinations() {
    using M = Mechanics;
    // Built on the first call and kept for the rest of the program, so callers may hold on to the
    // reference.
    static const std::vector<Combination> kTable = [] {
        // Joining two flags with | gives an int, hence the int pairs. The highest flag is 256, so
        // the cast back to 16 bits below loses nothing.
        const std::vector<std::pair<int, int>> rows = {
            {M::Colour | M::Ice, 8},
            {M::Colour, 7},
            {M::Colour | M::Crystal, 6},
            {M::Colour | M::Fixed, 5},
            {M::Score | M::Shaped, 5},
            {M::Colour | M::Shaped | M::Egg, 4},
            {M::Score, 4},
            {M::Colour | M::Ice | M::Crystal, 3},
            {M::Colour | M::Shaped, 3},
            {M::Colour | M::Shaped | M::Egg | M::Five, 3},
            {M::Colour | M::Shaped | M::Time, 3},
            {M::Crystal | M::Egg, 3},
            {M::Ice, 3},
            {M::Ice | M::Shaped | M::Crystal | M::Five, 3},
            {M::Score | M::Shaped | M::Time, 3},
            {M::Shaped | M::Egg | M::Time, 3},
            {M::Colour | M::Crystal | M::Five, 2},
            {M::Colour | M::Ice | M::Five, 2},
            {M::Colour | M::Ice | M::Five | M::Fixed, 2},
            {M::Colour | M::Ice | M::Time, 2},
            {M::Colour | M::Ice | M::Time | M::Five, 2},
            {M::Crystal | M::Egg | M::Five, 2},
            {M::Egg, 2},
            {M::Ice | M::Five, 2},
            {M::Score | M::Shaped | M::Five, 2},
            {M::Score | M::Shaped | M::Time | M::Five, 2},
            {M::Shaped | M::Crystal | M::Egg, 2},
            {M::Shaped | M::Egg, 2},
            {M::Shaped | M::Egg | M::Five, 2},
            {M::Colour | M::Crystal | M::Fixed, 1},
            {M::Colour | M::Crystal | M::Time | M::Five, 1},
            {M::Colour | M::Egg, 1},
            {M::Colour | M::Egg | M::Fixed, 1},
            {M::Colour | M::Five, 1},
            {M::Colour | M::Ice | M::Crystal | M::Five, 1},
            {M::Colour | M::Ice | M::Fixed, 1},
            {M::Colour | M::Ice | M::Shaped, 1},
            {M::Colour | M::Ice | M::Shaped | M::Crystal, 1},
            {M::Colour | M::Ice | M::Shaped | M::Five, 1},
            {M::Colour | M::Shaped | M::Crystal, 1},
            {M::Colour | M::Shaped | M::Crystal | M::Egg | M::Five | M::Fixed, 1},
            {M::Colour | M::Shaped | M::Crystal | M::Five, 1},
            {M::Colour | M::Shaped | M::Crystal | M::Time | M::Five, 1},
            {M::Colour | M::Shaped | M::Egg | M::Time | M::Five, 1},
            {M::Colour | M::Shaped | M::Five, 1},
            {M::Colour | M::Shaped | M::Time | M::Five, 1},
            {M::Colour | M::Time, 1},
            {M::Colour | M::Time | M::Fixed, 1},
            {M::Crystal, 1},
            {M::Crystal | M::Egg | M::Time | M::Five, 1},
            {M::Crystal | M::Five, 1},
            {M::Ice | M::Crystal | M::Five, 1},
            {M::Ice | M::Five | M::Fixed, 1},
            {M::Ice | M::Shaped, 1},
            {M::Ice | M::Shaped | M::Crystal, 1},
            {M::Score | M::Five, 1},
            {M::Score | M::Time, 1},
        };
        std::vector<Combination> table;
        table.reserve(rows.size());
        for (const auto& [bits, levels] : rows) table.push_back(row(static_cast<std::uint16_t>(bits), levels));
        return table;
    }();
    return kTable;
}

// Compares whole sets: Colour with Five is plain, but Colour with Ice and Five is not.
bool DailyRotation::IsPlain(Mechanics mechanics) {
    return mechanics == Mechanics(Mechanics::Colour | Mechanics::Five) ||
           mechanics == Mechanics(Mechanics::Score | Mechanics::Five);
}

// Even days get the colour goal and odd days the score goal. Both sets are left out of the dealt
// blocks, so a fallback day cannot repeat a dealt neighbour.
Mechanics DailyRotation::PlainForDay(const CalendarDate& day) {
    return Mechanics(day.dayNumber() % 2 == 0 ? Mechanics::Colour | Mechanics::Five
                                              : Mechanics::Score | Mechanics::Five);
}

// The table's levels add up to 120 and the two plain rows hold one each, which leaves 118 days.
// The rows skipped here must be those DealtBlock skips, because ForDay indexes the dealt order
// with this length.
int DailyRotation::BlockLength() {
    int length = 0;
    for (const Combination& c : LevelCombinations())
        if (!IsPlain(c.mechanics)) length += c.levels;
    return length;
}

std::vector<Mechanics> DailyRotation::DealtBlock(int block) {
    std::vector<Mechanics> pool;
    for (const Combination& c : LevelCombinations())
        if (!IsPlain(c.mechanics)) pool.insert(pool.end(), static_cast<std::size_t>(c.levels), c.mechanics);
    Random random(DailySeeds::Of(block, DailySeeds::Rotation));
    std::vector<Mechanics> order;
    // Each attempt gets a fresh copy of the full pool, while the generator runs on, so a failed
    // deal is not simply repeated.
    for (int attempt = 0; attempt < kDealAttempts; ++attempt)
        if (dealWithoutRepeats(pool, random, order)) return order;
    return pool;  // never reached with the table as it is: no combination fills half a block
}

// The seam: when the block would open with the last entry of the block before, its first entry
// trades places with a later one that fits between its neighbours; the last entry never moves,
// so it stays the block's own.
std::vector<Mechanics> DailyRotation::Block(int block) {
    std::vector<Mechanics> order = DealtBlock(block);
    if (block <= 0 || order.size() < 4) return order;
    // Asking DealtBlock rather than Block avoids a walk back through the earlier blocks. The
    // answer is the same, since the swap below stops one short of the last entry.
    const Mechanics before = DealtBlock(block - 1).back();
    if (!(order.front() == before)) return order;
    // With A before the seam and A B C D dealt, k = 2 fits: C differs from A and B, and A differs
    // from B and D, giving C B A D. Starting at 2 keeps the two swapped entries from being
    // neighbours.
    for (std::size_t k = 2; k + 1 < order.size(); ++k) {
        const bool fitsFirst = !(order[k] == before) && !(order[k] == order[1]);
        const bool firstFitsThere = !(order[k - 1] == order.front()) && !(order[k + 1] == order.front());
        if (fitsFirst && firstFitsThere) {
            std::swap(order.front(), order[k]);
            break;
        }
    }
    return order;
}

// Day 250 with blocks of 118 is entry 14 of block 2. Day numbers count from 0 up.
Mechanics DailyRotation::ForDay(const CalendarDate& day) {
    const int length = BlockLength();
    const int number = day.dayNumber();
    return Block(number / length)[static_cast<std::size_t>(number % length)];
}
