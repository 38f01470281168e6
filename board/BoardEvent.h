#pragma once

#include <cstdint>

#include "level/ObjectKind.h"

// One thing a board rule did, in the order it happened, for the scene to show: which piece went,
// fell, dropped in or changed, and which effect and sound belong to it. Cells are (row, column).
struct BoardEvent {
    enum class Type {
        Placed,         // set-up put `kind` of `colour` at the cell (`selectable`)
        SpecialFired,   // the bomb or blitz `kind` at the cell set off its area
        IceLayerLost,   // the ice at the cell has `value` layers left
        IceCracked,     // the break effect and sound of the ice hit at the cell, `value` layers left
        Scored,         // the removal at the cell added `points`
        Removed,        // the piece at the cell left the board, collected as `resource` (-1: not)
        Fell,           // the piece at the cell fell to (`toRow`, `col`)
        DroppedIn,      // a new piece `kind` of `colour` (-1: kept as it was) fills the cell
        EggCollected,   // the egg at the cell reached the bottom (its removal events came first)
        Swapped,        // the reshuffle swapped the pieces at the cell and at (`toRow`, `toCol`)
        RecolourBegan,  // no swap gave a move: the movable pieces get new colours
        Recoloured,     // the piece at the cell took `colour`
        Reshuffled,     // the reshuffle ended; `value` is 1 when the board has a move again
    };

    Type type = Type::Placed;
    int row = 0;
    int col = 0;
    int toRow = 0;
    int toCol = 0;
    ObjectKind kind = NoPiece;
    int colour = 0;
    int value = 0;
    std::int64_t points = 0;
    int resource = -1;
    bool selectable = false;
};
