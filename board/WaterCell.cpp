/*
 * Shows each border object only where the neighbour's code differs from the cell's own; a border
 * left null is skipped, without affecting the other sides.
 */
#include "board/WaterCell.h"

#include "platform/GameObject.h"

namespace {
void showWhenDifferent(GameObject* border, int ownCode, int neighbourCode) {
    if (border) border->setActive(neighbourCode != ownCode);
}
}  // namespace

void WaterCell::SetupCell(int ID, int top, int left, int right, int bot) {
    showWhenDifferent(TopBorder, ID, top);
    showWhenDifferent(LeftBorder, ID, left);
    showWhenDifferent(RightBorder, ID, right);
    showWhenDifferent(BottomBorder, ID, bot);
}
