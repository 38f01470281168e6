#include "daily/DailyLayout.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>
#include <vector>

#include "level/CellCode.h"
#include "level/MonsterType.h"
#include "platform/Random.h"

namespace {

constexpr int kRows = LevelDefinition::kRows;
constexpr int kCols = LevelDefinition::kCols;
constexpr int kCrystalBase = 30;
constexpr int kShovelBase = 40;
constexpr int kMonsterBase = 60;
constexpr int kBombBase = 70;
constexpr int kHBlitzBase = 80;
constexpr int kVBlitzBase = 90;
constexpr int kMakeAttempts = 60;
constexpr int kPlaceAttempts = 40;

using Cell = std::pair<int, int>;

int coded(int base, int colour) { return base + colour + 1; }
bool isClosed(int code) { return code == CellCode::BLOCKED || code == CellCode::WATER; }
bool isFixedPiece(int code) { return code / 10 >= 6 && code / 10 <= 9 && CellCode::IsKnown(code); }
bool isCrystal(int code) { return code / 10 == 3 && CellCode::IsKnown(code); }
bool isShovel(int code) { return code / 10 == 4 && CellCode::IsKnown(code); }
bool isColoured(int code) { return code >= 31 && CellCode::IsKnown(code); }
int colourOf(int code) { return code % 10 - 1; }
// A cell whose piece falls and is replaced: a random or fixed monster or special.
bool holdsFallingPiece(int code) { return code == CellCode::RANDOM_MONSTER || isFixedPiece(code); }
bool onBoard(int row, int col) { return row >= 0 && row < kRows && col >= 0 && col < kCols; }
int mirrorCol(int col) { return kCols - 1 - col; }

int pick(Random& random, int low, int highInclusive) { return random.range(low, highInclusive + 1); }
// A drawn amount scaled by the goal percentage, kept within bounds.
int scaled(int amount, int percent, int low, int high) { return std::clamp(amount * percent / 100, low, high); }
bool chance(Random& random, int percent) { return random.range(0, 100) < percent; }

bool isOpen(const LevelDefinition& level, int row, int col) {
    return onBoard(row, col) && level.code(row, col) == CellCode::RANDOM_MONSTER;
}

std::vector<Cell> neighbours8(Cell cell) {
    std::vector<Cell> out;
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if ((dr != 0 || dc != 0) && onBoard(cell.first + dr, cell.second + dc))
                out.emplace_back(cell.first + dr, cell.second + dc);
    return out;
}

std::vector<Cell> neighbours4(Cell cell) {
    std::vector<Cell> out;
    const int offsets[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};
    for (const auto& o : offsets)
        if (onBoard(cell.first + o[0], cell.second + o[1])) out.emplace_back(cell.first + o[0], cell.second + o[1]);
    return out;
}

bool beside(Cell a, Cell b) { return a != b && std::abs(a.first - b.first) <= 1 && std::abs(a.second - b.second) <= 1; }

// ---------------------------------------------------------------- shapes

// The closed cells of the shipped boards' shapes, "x" closed; each may be turned upside down.
const std::array<std::array<const char*, kRows>, 14> kShapes = {{
    {"x....x", "......", "......", "......", "......", "......", "......", "x....x"},  // corners
    {"......", "......", "......", "..xx..", "..xx..", "......", "......", "......"},  // pond
    {"......", "......", "......", "......", "xx..xx", "......", "......", "......"},  // river
    {"......", "......", "..xx..", "......", "......", "..xx..", "......", "......"},  // islands
    {"......", "......", ".x..x.", "......", "......", ".x..x.", "......", "......"},  // dots
    {"......", "......", "......", "......", "......", "......", "x....x", "xx..xx"},  // funnel
    {"......", "......", "......", "......", "......", "......", "..xx..", "..xx.."},  // arch
    {"......", "......", "x....x", "x....x", "x....x", "x....x", "......", "......"},  // canal
    {"xx..xx", "x....x", "......", "......", "......", "......", "x....x", "xx..xx"},  // diamond
    {"......", "......", "x....x", "xx..xx", "xx..xx", "x....x", "......", "......"},  // hourglass
    {"......", "......", ".x....", "..x...", "...x..", "....x.", "......", "......"},  // stairs
    {"..xx..", "......", "......", "x....x", "x....x", "......", "......", "..xx.."},  // frame with gaps
    {"x....x", "......", "......", "..xx..", "..xx..", "......", "......", "x....x"},  // corners and pond
    {"......", ".x..x.", "......", "......", "......", "......", ".x..x.", "......"},  // posts
}};

void applyShape(LevelDefinition& level, Random& random) {
    const int closedCode = chance(random, 50) ? CellCode::WATER : CellCode::BLOCKED;
    const int which = random.range(0, static_cast<int>(kShapes.size()) + 1);
    if (which == static_cast<int>(kShapes.size())) {
        // A scatter of mirrored pairs, away from the top and bottom rows.
        const int pairs = pick(random, 2, 4);
        for (int k = 0; k < pairs; ++k) {
            const int row = pick(random, 1, kRows - 2);
            const int col = pick(random, 0, kCols / 2 - 1);
            level.code(row, col) = closedCode;
            level.code(row, mirrorCol(col)) = closedCode;
        }
        return;
    }
    const bool upsideDown = chance(random, 50);
    const bool mirrored = chance(random, 50);
    const auto& shape = kShapes[static_cast<std::size_t>(which)];
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            const int row = upsideDown ? kRows - 1 - r : r;
            const int col = mirrored ? mirrorCol(c) : c;
            if (shape[static_cast<std::size_t>(r)][c] == 'x') level.code(row, col) = closedCode;
        }
}

// ---------------------------------------------------------------- ice

int placeIce(LevelDefinition& level, Random& random, int goalPercent) {
    int placed = 0;
    if (chance(random, 30)) {
        // A band across the middle, as on the ice-band boards.
        const int row = pick(random, 2, kRows - 3);
        for (int col = 1; col < kCols - 1; ++col)
            if (isOpen(level, row, col)) {
                level.code(row, col) = CellCode::ICE;
                ++placed;
            }
    }
    const int pairs = scaled(pick(random, 3, 6), goalPercent, 1, 8) - placed / 2;
    for (int k = 0, tries = 0; k < pairs && tries < kPlaceAttempts; ++tries) {
        const int row = pick(random, 1, kRows - 2);
        const int col = pick(random, 0, kCols / 2 - 1);
        if (!isOpen(level, row, col) || !isOpen(level, row, mirrorCol(col))) continue;
        level.code(row, col) = CellCode::ICE;
        level.code(row, mirrorCol(col)) = CellCode::ICE;
        placed += 2;
        ++k;
    }
    return placed;
}

// ---------------------------------------------------------------- crystals

// A crystal beside its shovel, or one cell apart with an open cell between that a monster of
// their colour can fill.
bool placeCrystalPair(LevelDefinition& level, Random& random, int colour, Cell crystal, int apartPercent) {
    if (!isOpen(level, crystal.first, crystal.second)) return false;
    std::vector<Cell> shovels;
    const bool apart = chance(random, apartPercent);
    for (int dr = -2; dr <= 2; ++dr)
        for (int dc = -2; dc <= 2; ++dc) {
            const Cell at{crystal.first + dr, crystal.second + dc};
            const int distance = std::max(std::abs(dr), std::abs(dc));
            if (distance == 0 || (apart ? distance != 2 : distance != 1)) continue;
            if (apart && dr != 0 && dc != 0) continue;  // one cell apart along a row or a column
            if (isOpen(level, at.first, at.second)) shovels.push_back(at);
        }
    if (shovels.empty()) return false;
    const Cell shovel = shovels[static_cast<std::size_t>(random.range(0, static_cast<int>(shovels.size())))];
    level.code(crystal.first, crystal.second) = coded(kCrystalBase, colour);
    level.code(shovel.first, shovel.second) = coded(kShovelBase, colour);
    return true;
}

// A harder puzzle has more crystals, and more of them a cell away from their shovel.
void placeCrystals(LevelDefinition& level, Random& random, int goalPercent, bool alone) {
    const int wanted = scaled(pick(random, 2, 4), goalPercent, 1, 6);
    // Crystals that are the whole goal sit a cell from their shovel more often, as on the boards
    // of bridges: beside it, one chain takes them.
    const int apartPercent = std::clamp((alone ? 70 : 40) * goalPercent / 100, 10, 90);
    int placed = 0;
    for (int tries = 0; placed < wanted && tries < kPlaceAttempts; ++tries) {
        const int colour = random.range(0, level.colourCount);
        const Cell crystal{random.range(0, kRows), random.range(0, kCols)};
        if (!placeCrystalPair(level, random, colour, crystal, apartPercent)) continue;
        ++placed;
        // Often its mirror image too, in another colour, as the shipped boards pair them.
        const Cell mirror{crystal.first, mirrorCol(crystal.second)};
        const int other = (colour + pick(random, 1, level.colourCount - 1)) % level.colourCount;
        if (placed < wanted && chance(random, 60) && placeCrystalPair(level, random, other, mirror, apartPercent))
            ++placed;
    }
}

// ---------------------------------------------------------------- fixed pieces

bool placeIfOpen(LevelDefinition& level, const std::vector<std::pair<Cell, int>>& pieces) {
    for (const auto& [cell, code] : pieces)
        if (!isOpen(level, cell.first, cell.second)) return false;
    for (const auto& [cell, code] : pieces) level.code(cell.first, cell.second) = code;
    return true;
}

bool placeFixedGroup(LevelDefinition& level, Random& random) {
    const int colour = random.range(0, level.colourCount);
    const int row = pick(random, 2, kRows - 3);
    const int col = pick(random, 1, kCols - 2);
    const int monster = coded(kMonsterBase, colour);
    switch (random.range(0, 4)) {
    case 0:  // a bomb among monsters of its colour
        return placeIfOpen(level, {{{row, col}, coded(kBombBase, colour)},
                                   {{row - 1, col}, monster},
                                   {{row, col - 1}, monster},
                                   {{row, col + 1}, monster}});
    case 1:  // a horizontal blitz between monsters of its colour
        return placeIfOpen(
            level, {{{row, col}, coded(kHBlitzBase, colour)}, {{row - 1, col}, monster}, {{row + 1, col}, monster}});
    case 2:  // a vertical blitz between monsters of its colour
        return placeIfOpen(
            level, {{{row, col}, coded(kVBlitzBase, colour)}, {{row, col - 1}, monster}, {{row, col + 1}, monster}});
    default: {  // a long prepared chain: a row, a link and a row back
        const int top = pick(random, 1, kRows - 4);
        const int link = chance(random, 50) ? kCols - 1 : 0;
        std::vector<std::pair<Cell, int>> chain;
        for (int c = 1; c < kCols - 1; ++c) {
            chain.push_back({{top, c}, monster});
            chain.push_back({{top + 2, c}, monster});
        }
        chain.push_back({{top + 1, link}, monster});
        return placeIfOpen(level, chain);
    }
    }
}

void placeFixed(LevelDefinition& level, Random& random) {
    int groups = 0;
    const int wanted = chance(random, 35) ? 2 : 1;
    for (int tries = 0; groups < wanted && tries < kPlaceAttempts; ++tries)
        if (placeFixedGroup(level, random)) ++groups;
}

// ---------------------------------------------------------------- goals

int countCodes(const LevelDefinition& level, bool (*test)(int)) {
    int count = 0;
    for (const auto& row : level.grid) count += static_cast<int>(std::count_if(row.begin(), row.end(), test));
    return count;
}

void setColourGoals(LevelDefinition& level, Random& random, bool withOtherGoals, int goalPercent) {
    const int wanted = std::min(level.colourCount, withOtherGoals ? pick(random, 1, 2) : pick(random, 1, 3));
    std::vector<int> colours;
    colours.reserve(static_cast<std::size_t>(level.colourCount));
    for (int c = 0; c < level.colourCount; ++c) colours.push_back(c);
    for (int k = 0; k < wanted; ++k) {
        const int at = random.range(0, static_cast<int>(colours.size()));
        const int colour = colours[static_cast<std::size_t>(at)];
        colours.erase(colours.begin() + at);
        int amount = 0;
        if (withOtherGoals) amount = 5 * pick(random, 2, 3);
        else if (wanted == 1) amount = 5 * pick(random, 4, 6);
        else if (wanted == 2) amount = 5 * pick(random, 2, 4);
        else amount = pick(random, 8, 12);
        level.objectives[static_cast<std::size_t>(colour)] = scaled(amount, goalPercent, 5, 80);
    }
}

void setGoals(LevelDefinition& level, Mechanics mechanics, Random& random, int goalPercent) {
    const bool time = mechanics.has(Mechanics::Time);
    const int iceBlocks = countCodes(level, [](int code) { return code == CellCode::ICE; });
    if (mechanics.has(Mechanics::Crystal)) level.objectives[CRYSTAL] = countCodes(level, isCrystal);
    if (mechanics.has(Mechanics::Egg))
        level.objectives[EGG] = scaled(time ? pick(random, 1, 2) : pick(random, 1, 3), goalPercent, 1, 8);
    // Ice goes with a goal of its own unless eggs are asked for: the panel shows one of the two.
    if (mechanics.has(Mechanics::Ice) && !mechanics.has(Mechanics::Egg))
        level.objectives[CANDY] = iceBlocks > 6 && chance(random, 40) ? iceBlocks - 2 : iceBlocks;
    if (mechanics.has(Mechanics::Score))
        level.objectives[SCORE] = 500 * scaled(time ? pick(random, 24, 40) : pick(random, 16, 32), goalPercent, 4, 200);
    const bool otherGoals = level.objectives[CRYSTAL] > 0 || level.objectives[EGG] > 0 || level.objectives[CANDY] > 0;
    if (mechanics.has(Mechanics::Colour)) setColourGoals(level, random, otherGoals, goalPercent);
}

// ---------------------------------------------------------------- the rules of a playable level

// Whether the cell can hold a piece that joins a chain of this colour.
bool canJoin(const LevelDefinition& level, Cell cell, int colour) {
    const int code = level.code(cell.first, cell.second);
    return holdsFallingPiece(code) || ((isCrystal(code) || isShovel(code)) && colourOf(code) == colour);
}

// How a chain gets from a crystal to a shovel: none needed when they are neighbours (empty), the
// cells that link them through one piece, or nothing at all (false).
bool bridges(const LevelDefinition& level, Cell crystal, Cell shovel, int colour, std::vector<Cell>& links) {
    links.clear();
    if (beside(crystal, shovel)) return true;
    for (const Cell& cell : neighbours8(crystal))
        if (beside(cell, shovel) && canJoin(level, cell, colour)) links.push_back(cell);
    return !links.empty();
}

bool servesOne(const LevelDefinition& level, Cell crystal, Cell shovel, int colour) {
    std::vector<Cell> links;
    if (!bridges(level, crystal, shovel, colour, links)) return false;
    if (!links.empty()) return true;
    // Neighbours make a chain of two: a third piece must join it.
    for (const Cell& around : {crystal, shovel})
        for (const Cell& cell : neighbours8(around))
            if (cell != crystal && cell != shovel && canJoin(level, cell, colour)) return true;
    return false;
}

// Each crystal spends a shovel of its own: a shovel shared by two crystals loses one of them.
bool shovelsServe(const LevelDefinition& level, std::vector<Cell> crystals, std::vector<Cell> shovels, int colour) {
    if (crystals.empty()) return true;
    const Cell crystal = crystals.back();
    crystals.pop_back();
    for (std::size_t i = 0; i < shovels.size(); ++i) {
        if (!servesOne(level, crystal, shovels[i], colour)) continue;
        std::vector<Cell> others = shovels;
        others.erase(others.begin() + static_cast<std::ptrdiff_t>(i));
        if (shovelsServe(level, crystals, others, colour)) return true;
    }
    return false;
}

bool crystalsServed(const LevelDefinition& level) {
    for (int colour = 0; colour < level.colourCount; ++colour) {
        std::vector<Cell> crystals;
        std::vector<Cell> shovels;
        for (int r = 0; r < kRows; ++r)
            for (int c = 0; c < kCols; ++c) {
                const int code = level.code(r, c);
                if (isCrystal(code) && colourOf(code) == colour) crystals.emplace_back(r, c);
                if (isShovel(code) && colourOf(code) == colour) shovels.emplace_back(r, c);
            }
        if (!shovelsServe(level, crystals, shovels, colour)) return false;
    }
    return true;
}

std::size_t cellIndex(int row, int col) {
    return static_cast<std::size_t>(row) * kCols + static_cast<std::size_t>(col);
}

// Ice breaks when a piece beside it goes; ice walled in by ice breaks once its neighbour has.
bool iceBreakable(const LevelDefinition& level) {
    std::array<bool, static_cast<std::size_t>(kRows) * kCols> seen{};
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            if (level.code(r, c) != CellCode::ICE || seen[cellIndex(r, c)]) continue;
            std::vector<Cell> frontier{{r, c}};
            seen[cellIndex(r, c)] = true;
            bool breakable = false;
            while (!frontier.empty()) {
                const Cell cell = frontier.back();
                frontier.pop_back();
                for (const Cell& near : neighbours4(cell)) {
                    const int code = level.code(near.first, near.second);
                    auto& nearSeen = seen[cellIndex(near.first, near.second)];
                    if (code == CellCode::ICE && !nearSeen) {
                        nearSeen = true;
                        frontier.push_back(near);
                    } else if (holdsFallingPiece(code) || isCrystal(code) || isShovel(code)) {
                        breakable = true;
                    }
                }
            }
            if (!breakable) return false;
        }
    return true;
}

// An egg is collected as the lowest piece of its column: some column must end in a falling piece.
bool eggsReachBottom(const LevelDefinition& level) {
    for (int c = 0; c < kCols; ++c)
        for (int r = kRows - 1; r >= 0; --r) {
            const int code = level.code(r, c);
            if (isClosed(code)) continue;
            if (holdsFallingPiece(code)) return true;
            break;
        }
    return false;
}

}  // namespace

bool DailyLayout::Playable(const LevelDefinition& level) {
    if (static_cast<int>(level.grid.size()) != kRows) return false;
    for (const auto& row : level.grid)
        if (static_cast<int>(row.size()) != kCols) return false;
    if (level.colourCount < 3 || level.colourCount > 5) return false;
    if (countCodes(level, isClosed) > kMaxClosedCells) return false;
    for (const auto& row : level.grid)
        for (const int code : row)
            if (!CellCode::IsKnown(code) || (isColoured(code) && colourOf(code) >= level.colourCount)) return false;
    const auto& goals = level.objectives;
    if (std::none_of(goals.begin(), goals.end(), [](int goal) { return goal > 0; })) return false;
    for (int colour = level.colourCount; colour <= YELLOW; ++colour)
        if (goals[static_cast<std::size_t>(colour)] > 0) return false;
    // The objective panel ends at the score or at the egg: goals after it would not show.
    if (goals[SCORE] > 0 && (goals[CRYSTAL] > 0 || goals[EGG] > 0 || goals[CANDY] > 0)) return false;
    if (goals[EGG] > 0 && goals[CANDY] > 0) return false;
    if (goals[CRYSTAL] > countCodes(level, isCrystal)) return false;
    if (goals[CANDY] > countCodes(level, [](int code) { return code == CellCode::ICE; })) return false;
    if (goals[EGG] > 0 && !eggsReachBottom(level)) return false;
    return crystalsServed(level) && iceBreakable(level);
}

// Four colours unless five is the point: on three, chains are long and many, and the bot weighs
// four times as many of them each turn, which the time the puzzle may take to make cannot afford.
LevelDefinition DailyLayout::Draw(Mechanics mechanics, Random& random, int goalPercent) {
    LevelDefinition level;
    level.limitType = mechanics.has(Mechanics::Time) ? TimeLimit : MoveLimit;
    level.colourCount = mechanics.has(Mechanics::Five) ? 5 : 4;
    if (mechanics.has(Mechanics::Shaped)) applyShape(level, random);
    const bool crystalsAlone = !mechanics.has(Mechanics::Colour) && !mechanics.has(Mechanics::Egg);
    if (mechanics.has(Mechanics::Crystal)) placeCrystals(level, random, goalPercent, crystalsAlone);
    if (mechanics.has(Mechanics::Fixed)) placeFixed(level, random);
    if (mechanics.has(Mechanics::Ice)) placeIce(level, random, goalPercent);
    setGoals(level, mechanics, random, goalPercent);
    return level;
}

LevelDefinition DailyLayout::Make(Mechanics mechanics, Random& random, int goalPercent) {
    LevelDefinition level;
    for (int attempt = 0; attempt < kMakeAttempts; ++attempt) {
        level = Draw(mechanics, random, goalPercent);
        if (Playable(level) && Mechanics::Of(level) == mechanics) return level;
    }
    return level;
}
