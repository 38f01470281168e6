#pragma once

#include "level/ObjectKind.h"

// The codes of a level grid file, one per cell, and what each one places.
class CellCode {
public:
    static constexpr int RANDOM_MONSTER = 0;
    static constexpr int BLOCKED = 1;
    static constexpr int WATER = 2;
    static constexpr int ICE = 5;
    static constexpr int CRYSTAL_TENS = 3;  // 31-35: a crystal of colour 0-4

    // The piece a code places: ice, or a crystal (31-35), shovel (41-45), monster (61-65), bomb
    // (71-75), horizontal (81-85) or vertical (91-95) blitz of the colour ColourOf gives. NoPiece
    // for every other code, a random monster's among them.
    static constexpr ObjectKind PieceOf(int code) {
        if (code == ICE) return Ice;
        const int lastDigit = code % 10;
        if (code < 31 || code > 95 || lastDigit < 1 || lastDigit > 5) return NoPiece;
        switch (code / 10) {
        case 3:
            return Crystal;
        case 4:
            return Shovel;
        case 6:
            return Monster;
        case 7:
            return Bomb;
        case 8:
            return HBlitz;
        case 9:
            return VBlitz;
        default:
            return NoPiece;
        }
    }
    // The last digit is the colour plus one.
    static constexpr int ColourOf(int code) { return code % 10 - 1; }

    static constexpr bool IsKnown(int code) {
        return code == RANDOM_MONSTER || code == BLOCKED || code == WATER || PieceOf(code) != NoPiece;
    }
};
