/*
 * Walks the grid once, setting the piece the board shows in each cell beside the model's record of
 * that cell, and gathers a line of text for each mismatch. Whether a piece is there at all is
 * settled first; what the piece is gets compared only where both sides have one. Eggs are tallied
 * on the way and held against the model's own count at the end. Nothing is kept between calls, and
 * an empty result means agreement.
 */
#include "tools/soak/BoardAgreement.h"

#include "board/BoardModel.h"
#include "board/MapController.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"
#include "tools/soak/CellName.h"

namespace {

void comparePiece(const MonsterController& piece, const BoardModel::Cell& modelled, int r, int c,
                  std::vector<std::string>& differences) {
    const std::string where = "cell " + CellName(r, c) + ": ";
    if (piece.ObjectID() != modelled.kind)
        differences.push_back(where + "piece of kind " + std::to_string(piece.ObjectID()) + ", model " +
                              std::to_string(modelled.kind));
    // An egg's colour means nothing: it never links and nothing reads it.
    const int colour = modelled.kind == Ice ? modelled.iceLayers : modelled.colour;
    // For ice the piece's colour number carries its layers: a piece reporting 2 matches iceLayers
    // 2, whatever the model's colour field holds.
    if (modelled.kind != Egg && piece.ObjectColor() != colour)
        differences.push_back(where + "piece of colour " + std::to_string(piece.ObjectColor()) + ", model " +
                              std::to_string(colour));
    if (piece.IsSelectable() != modelled.selectable) differences.push_back(where + "selectable differs");
    // _positionX is the row and _positionY the column, so a piece in row 2, column 5 must hold 2
    // and 5.
    if (piece._positionX != r || piece._positionY != c)
        differences.push_back(where + "the piece thinks it is in " + CellName(piece._positionX, piece._positionY));
}

}  // namespace

std::vector<std::string> BoardAgreement::Differences(const MapController& board, const BoardModel& model) {
    std::vector<std::string> differences;
    int eggs = 0;
    for (int r = 0; r < BoardModel::kRows; ++r)
        for (int c = 0; c < BoardModel::kCols; ++c) {
            const MonsterController* piece = board.GetMonsterAtPosition(r, c);
            const bool modelled = model.holdsPiece(r, c);
            // Counted before the presence tests, so an egg the model lacks still enters the total.
            eggs += piece != nullptr && piece->ObjectID() == Egg;
            if (piece == nullptr && modelled) differences.push_back("cell " + CellName(r, c) + ": no piece on screen");
            if (piece != nullptr && !modelled)
                differences.push_back("cell " + CellName(r, c) + ": a piece the model lacks");
            if (piece == nullptr || !modelled) continue;
            comparePiece(*piece, model.at(r, c), r, c, differences);
        }
    if (eggs != model.eggsOnBoard)
        differences.push_back(std::to_string(eggs) + " eggs on screen, the model counts " +
                              std::to_string(model.eggsOnBoard));
    return differences;
}
