#pragma once

// The kind of a piece on the board, held in MonsterController::ObjectID; NoPiece for a cell
// that holds none.
enum ObjectKind {
    NoPiece = 0,
    Monster = 1,
    Bomb = 2,
    HBlitz = 3,
    VBlitz = 4,
    Crystal = 5,
    Shovel = 6,
    Ice = 7,
    Egg = 8
};
