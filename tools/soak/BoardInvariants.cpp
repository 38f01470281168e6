/*
 * Walks a board at rest and gathers every broken rule instead of stopping at the first. Rules
 * about a single piece are tested in a helper, while those that need the whole grid, such as a
 * piece held twice or the number of eggs, are tested around it. The collected totals are
 * remembered from one call to the next, so an object must follow one game only: a new game's lower
 * totals would read as a drop.
 */
#include "tools/soak/BoardInvariants.h"

#include <set>

#include "board/MapController.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "level/ObjectKind.h"
#include "pieces/MonsterController.h"
#include "platform/GameObject.h"
#include "tools/soak/CellName.h"

namespace {

void checkPiece(const BoardModel& model, const MonsterController& p, int r, int c, std::vector<std::string>& broken) {
    if (p._positionX != r || p._positionY != c)
        broken.push_back("piece in " + CellName(r, c) + " thinks it is in " + CellName(p._positionX, p._positionY));
    if (model.at(r, c).MarkedToKill) broken.push_back("piece in " + CellName(r, c) + " is still marked for removal");
    if (!p.gameObject().activeInHierarchy()) broken.push_back("piece in " + CellName(r, c) + " is not active");
    const int kind = p.ObjectID();
    // Leans on the order of the kinds: Monster must stay the lowest and Egg the highest, or valid
    // pieces get reported.
    if (kind < Monster || kind > Egg)
        broken.push_back("piece in " + CellName(r, c) + " has kind " + std::to_string(kind));
    // With 5 colours the valid numbers are 0 to 4. Kinds after VBlitz are not held to this range.
    if (kind >= Monster && kind <= VBlitz && (p.ObjectColor() < 0 || p.ObjectColor() >= model.colourCount))
        broken.push_back("piece in " + CellName(r, c) + " has colour " + std::to_string(p.ObjectColor()));
}

}  // namespace

std::vector<std::string> BoardInvariants::Check(const MapController& board, const GameStat& stat) {
    std::vector<std::string> broken;
    const BoardModel& model = board.Model();
    std::set<const MonsterController*> seen;
    int eggs = 0;
    for (int r = 0; r < MapController::MAP_HEIGHT; ++r)
        for (int c = 0; c < MapController::MAP_WIDTH; ++c) {
            const MonsterController* p = board.GetMonsterAtPosition(r, c);
            if (p == nullptr) continue;
            if (!board.CanPlaceObject(r, c)) broken.push_back("blocked cell " + CellName(r, c) + " holds a piece");
            // A pointer already in the set means two cells share one piece; the line names the
            // later cell in row order.
            if (!seen.insert(p).second) broken.push_back("piece in " + CellName(r, c) + " is in another cell too");
            checkPiece(model, *p, r, c, broken);
            eggs += p->ObjectID() == Egg;
        }
    if (eggs != model.eggsOnBoard)
        broken.push_back(std::to_string(eggs) + " eggs on the board, counted " + std::to_string(model.eggsOnBoard));
    if (model.eggPool < 0) broken.push_back("egg pool below 0: " + std::to_string(model.eggPool));
    const int eggObjective = stat.GetObjectiveResource(EGG);
    // With an objective of 20, 15 collected and 5 on the board pass, but 15 and 6 make 21 and are
    // reported. A negative objective turns the rule off.
    if (stat.GetResource(EGG) + eggs > eggObjective && eggObjective >= 0)
        broken.push_back("eggs collected and on the board pass the level's " + std::to_string(eggObjective));
    for (int id = 0; id < kResourceCount; ++id) {
        if (stat.VictimCount[id] < collectedBefore_[id])
            broken.push_back("collected total of resource " + std::to_string(id) + " went down");
        // Stored even after a drop, so one drop is reported once and not at each later check.
        collectedBefore_[id] = stat.VictimCount[id];
    }
    if (stat.PendingCollects < 0) broken.push_back("pending collects below 0");
    return broken;
}
