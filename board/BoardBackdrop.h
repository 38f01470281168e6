#pragma once

#include "platform/Script.h"

class MapController;

// The board's cells drawn behind the pieces, once the level's grid is known: a tile for every
// playable cell in two alternating shades, none for blocked cells (the board's shape shows
// through) and none under water, which has tiles of its own.
class BoardBackdrop : public Script {
public:
    MapController* board = nullptr;

    void update() override;

private:
    bool built_ = false;
};
