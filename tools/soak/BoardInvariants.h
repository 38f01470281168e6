#pragma once

#include <array>
#include <string>
#include <vector>

#include "level/MonsterType.h"

class GameStat;
class MapController;

// What must hold of a board whenever it has settled: every piece sits in the cell the grid has
// it in, once; no blocked or water cell holds a piece; no piece is still marked for removal after
// the refill; kinds and colours are ones the level has; the eggs on the board are the ones the
// board counts, and with those collected never more than the level releases; collected totals
// never go down. Each broken rule is one line.
class BoardInvariants {
public:
    std::vector<std::string> Check(const MapController& board, const GameStat& stat);

private:
    std::array<int, kResourceCount> collectedBefore_{};
};
