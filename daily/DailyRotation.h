#pragma once

#include <vector>

#include "daily/Mechanics.h"

class CalendarDate;

// Which mechanics each day plays with. The days go in blocks: each block deals the combinations
// of the 120 levels as often as the levels use them, in an order drawn from the block's own seed,
// never the same combination twice in a row, across the blocks' seams too. Two plain ones (a
// colour goal or a score goal on an open board of five colours) are kept for the days whose
// puzzle falls back to a plain level: those alternate by day, so they never meet their like either.
class DailyRotation {
public:
    struct Combination {
        Mechanics mechanics;
        int levels;  // how many of the 120 levels play with exactly these
    };
    // Every combination of the 120 levels, plain ones included.
    static const std::vector<Combination>& LevelCombinations();

    static Mechanics ForDay(const CalendarDate& day);
    // The plain level of a day that no candidate balanced: colour or score, on five colours.
    static Mechanics PlainForDay(const CalendarDate& day);
    static bool IsPlain(Mechanics mechanics);

    // The order of one block; its last entry does not depend on the block before.
    static std::vector<Mechanics> Block(int block);
    static int BlockLength();

private:
    static std::vector<Mechanics> DealtBlock(int block);
};
