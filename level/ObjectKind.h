#pragma once

// The kind of a piece on the board, held in MonsterController::ObjectID.
enum ObjectKind { Monster = 1, Bomb = 2, HBlitz = 3, VBlitz = 4, Crystal = 5, Shovel = 6, Ice = 7, Egg = 8 };
