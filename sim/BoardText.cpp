/*
 * Writes the board as text, one token per cell, for output that can be read or compared. A piece
 * hides the code of the cell it stands on, so blocked and water cells show only where no piece is.
 */
#include "sim/BoardText.h"

#include "board/MapController.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"

namespace {

std::string pieceToken(const MonsterController& piece) {
    // A monster of colour 3 becomes "M3"; an egg leaves the number out.
    const std::string colour = std::to_string(piece.ObjectColor());
    switch (piece.ObjectID()) {
    case Monster:
        return "M" + colour;
    case Bomb:
        return "B" + colour;
    case HBlitz:
        return "H" + colour;
    case VBlitz:
        return "V" + colour;
    case Crystal:
        return "C" + colour;
    case Shovel:
        return "S" + colour;
    case Ice:
        return "I" + colour;
    case Egg:
        return "E";
    // An unlisted kind still gives one token, so the columns stay aligned.
    default:
        return "?";
    }
}

std::string emptyCellToken(const MapController& board, int row, int col) {
    // A row beyond the end of OriginData counts as open. The column has no such check: each row
    // present must cover the full map width.
    if (row < static_cast<int>(board.OriginData.size())) {
        const int code = board.OriginData[static_cast<std::size_t>(row)][static_cast<std::size_t>(col)];
        if (code == 1) return "#";
        if (code == 2) return "~";
    }
    return ".";
}

}  // namespace

std::vector<std::string> boardRows(const MapController& board) {
    std::vector<std::string> rows;
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r) {
        std::string line;
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            if (c > 0) line += ' ';
            const MonsterController* piece = board.GetMonsterAtPosition(r, c);
            line += piece ? pieceToken(*piece) : emptyCellToken(board, r, c);
        }
        rows.push_back(line);
    }
    return rows;
}
