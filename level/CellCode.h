#pragma once

// The codes of a level grid file, one per cell.
class CellCode {
public:
    static constexpr int RANDOM_MONSTER = 0;
    static constexpr int BLOCKED = 1;
    static constexpr int WATER = 2;
    static constexpr int ICE = 5;
    static constexpr int CRYSTAL_TENS = 3;  // 31-35: a crystal of colour 0-4

    // 0, 1, 2, 5; 31-35 crystal and 41-45 shovel; 61-65 monster, 71-75 bomb, 81-85 horizontal
    // and 91-95 vertical blitz; the last digit of the two-digit codes is the colour plus one.
    static constexpr bool IsKnown(int code) {
        if (code == RANDOM_MONSTER || code == BLOCKED || code == WATER || code == ICE) return true;
        const int tens = code / 10;
        const int colour = code % 10;
        const bool pieceFamily = tens == 3 || tens == 4 || (tens >= 6 && tens <= 9);
        return code > 0 && pieceFamily && colour >= 1 && colour <= 5;
    }
};
