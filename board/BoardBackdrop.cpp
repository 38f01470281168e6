/*
 * Polls from update until the board has a root object and its grid data, then creates one sprite
 * for each cell that CanPlaceObject accepts, and does nothing from then on.
 */
#include "board/BoardBackdrop.h"

#include <string>

#include "board/MapController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace {
// A negative order keeps the tiles under anything in the "Board" layer with order 0 or more.
constexpr int kCellOrder = -10;
}  // namespace

// Once the level's grid is read, the board is set up: its blocked cells are the model's.
void BoardBackdrop::update() {
    if (built_ || !board || !board->BoardRoot || board->OriginData.empty()) return;
    // Tiles are built once; later changes to the grid do not alter them.
    built_ = true;
    for (int row = 0; row < MapController::MAP_HEIGHT; ++row)
        for (int col = 0; col < MapController::MAP_WIDTH; ++col) {
            if (!board->CanPlaceObject(row, col)) continue;
            GameObject& cell = engine().createObject("BoardCell", board->BoardRoot);
            cell.transform().setLocalPosition(MapController::CellCenter(row, col));
            auto& sprite = cell.addComponent<SpriteRenderer>();
            // The parity of row + col gives a checkerboard: cell (2, 3) uses shade 1, and its four
            // direct neighbours use shade 0.
            sprite.sprite = engine().sprites().get("BoardCell-" + std::to_string((row + col) % 2));
            sprite.sortingLayer = "Board";
            sprite.sortingOrder = kCellOrder;
        }
}
