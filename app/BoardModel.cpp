/*
 * Takes a snapshot of the live board as plain cells, so that a plan can be tried on copies without
 * touching the pieces.
 */
#include "app/BoardModel.h"

#include "board/MapController.h"
#include "pieces/MonsterController.h"

BoardModel BoardModel::FromBoard(const MapController& board) {
    BoardModel model;
    for (int r = 0; r < kRows; ++r)
        for (int c = 0; c < kCols; ++c) {
            Cell& cell = model.at(r, c);
            // Set before the test for a piece, because an empty cell can be blocked too and the
            // simulated fall depends on it.
            cell.blocked = !board.CanPlaceObject(r, c);
            const MonsterController* piece = board.GetMonsterAtPosition(r, c);
            if (piece == nullptr) continue;
            cell.kind = piece->ObjectID();
            cell.colour = piece->ObjectColor();
            cell.selectable = piece->IsSelectable();
            cell.marked = piece->MarkedToKill;
            cell.pointSeed = piece->PointSeed;
        }
    model.eggPool = board.eggPool;
    model.eggsOnBoard = board.currentEggCount;
    return model;
}
