/*
 * Reduces a level to a set of bits and spells such a set out as text. Of reads the goals, limit,
 * colour count and cells, and sets a bit at the first sign of a mechanic, so amounts do not
 * matter. Name walks the same bits from the lowest up.
 */
#include "daily/Mechanics.h"

#include <array>

#include "level/CellCode.h"
#include "level/LevelDefinition.h"
#include "level/LevelSettings.h"
#include "level/MonsterType.h"

namespace {

// Entry i names the bit 1 << i, so this order must follow the Mechanic enum.
constexpr std::array<const char*, Mechanics::kCount> kNames = {"colour", "score", "ice",  "shaped", "crystal",
                                                               "egg",    "time",  "five", "fixed"};

// Known codes from 30 to 39 count as crystals, and those from 60 to 99 as fixed pieces.
bool isCrystal(int code) { return code / 10 == 3 && CellCode::IsKnown(code); }
bool isFixedPiece(int code) { return code / 10 >= 6 && code / 10 <= 9 && CellCode::IsKnown(code); }

}  // namespace

Mechanics Mechanics::Of(const LevelDefinition& level) {
    std::uint16_t bits = 0;
    for (int colour = BLUE; colour <= YELLOW; ++colour)
        if (level.objectives[static_cast<std::size_t>(colour)] > 0) bits |= Colour;
    if (level.objectives[SCORE] > 0) bits |= Score;
    if (level.objectives[EGG] > 0) bits |= Egg;
    if (level.limitType == TimeLimit) bits |= Time;
    if (level.colourCount == 5) bits |= Five;
    for (const auto& row : level.grid)
        for (const int code : row) {
            if (code == CellCode::ICE) bits |= Ice;
            if (code == CellCode::BLOCKED || code == CellCode::WATER) bits |= Shaped;
            if (isCrystal(code)) bits |= Crystal;
            if (isFixedPiece(code)) bits |= Fixed;
        }
    return Mechanics(bits);
}

std::string Mechanics::Name() const {
    std::string name;
    // Bits 5, which is 1 + 4, gives "colour+ice".
    for (int i = 0; i < kCount; ++i) {
        if ((bits_ & (1u << i)) == 0) continue;
        if (!name.empty()) name += '+';
        name += kNames[static_cast<std::size_t>(i)];
    }
    return name;
}
