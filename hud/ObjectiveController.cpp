#include "hud/ObjectiveController.h"

#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "hud/ObjectiveCell.h"
#include "level/GameStat.h"
#include "level/MonsterType.h"
#include "platform/CanvasLayout.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"

void ObjectiveController::InitObjectives() {
    clearCells();
    const GameStat* stat = GameStat::Instance;
    if (!stat) return;

    bool madeFromTemplate = false;
    for (int id = BLUE; id <= CANDY; ++id) {
        const int asked = stat->GetObjectiveResource(id);
        if (asked <= 0) continue;
        // A fixed cell closes the list: the panel has room for nothing after it.
        if (id == EGG) {
            addFixedCell(EggObjective, asked, id);
            break;
        }
        if (id == SCORE) {
            addFixedCell(ScoreObjective, asked, id);
            break;
        }
        addTemplateCell(asked, id);
        madeFromTemplate = true;
    }
    // A panel showing only a fixed cell keeps it where it was laid out.
    if (madeFromTemplate) spreadCells();
}

void ObjectiveController::RefreshObjective(bool hideNumber) {
    const GameStat* stat = GameStat::Instance;
    if (!stat) return;
    if (ScoreObjective && ScoreObjective->gameObject().activeSelf())
        ScoreObjective->SetNumber(stat->GetResource(SCORE), true, stat->GetObjectiveResource(SCORE));

    for (ObjectiveCell* cell : ObjectiveCells) {
        if (cell->Finalized || cell->ObjectiveID == SCORE) continue;
        const int asked = stat->GetObjectiveResource(cell->ObjectiveID);
        const int collected = stat->GetResource(cell->ObjectiveID);
        cell->SetNumber(asked - collected, false, 0);
        if (collected < asked) continue;
        cell->SetFinalState(true, hideNumber);
        // In play the number gives way to the tick, and the player hears it; the failure popup's
        // panel shows its ticks quietly.
        if (hideNumber) AudioHelper::PlayOneShot(engine(), &AudioManager::sfxObjectiveMet);
    }
}

void ObjectiveController::FinalizeAllObjective() {
    const GameStat* stat = GameStat::Instance;
    if (!stat) return;
    for (ObjectiveCell* cell : ObjectiveCells) {
        const int asked = stat->GetObjectiveResource(cell->ObjectiveID);
        const int collected = stat->GetResource(cell->ObjectiveID);
        cell->SetNumber(collected, true, asked);
        cell->SetFinalState(collected >= asked, false);
    }
}

ObjectiveCell* ObjectiveController::cellOf(int id) const {
    for (ObjectiveCell* cell : ObjectiveCells)
        if (cell->ObjectiveID == id) return cell;
    return nullptr;
}

// On a window of another shape than the reference the HUD keeps to the top edge, so the cell is
// found where the screen shows it rather than where the canvas was laid out.
Vector3 ObjectiveController::GetObjectiveCollectPos(int id) {
    const ObjectiveCell* cell = cellOf(id);
    if (!cell) return kNoCellCollectPos;
    const Transform& shown = cell->image ? cell->image->transform() : cell->transform();
    return CanvasLayout::WorldPointOf(shown, engine().camera());
}

void ObjectiveController::BounceCell(int id) {
    if (ObjectiveCell* cell = cellOf(id)) cell->Bounce();
}

bool ObjectiveController::isFixedCell(const ObjectiveCell* cell) const {
    return cell == ScoreObjective || cell == EggObjective;
}

void ObjectiveController::clearCells() {
    if (ScoreObjective) ScoreObjective->gameObject().setActive(false);
    if (EggObjective) EggObjective->gameObject().setActive(false);
    for (ObjectiveCell* cell : ObjectiveCells) {
        if (isFixedCell(cell)) continue;
        // Destruction waits for the end of the frame; until then the old cell must not show.
        cell->gameObject().setActive(false);
        engine().destroy(cell->gameObject());
    }
    ObjectiveCells.clear();
}

void ObjectiveController::addFixedCell(ObjectiveCell* cell, int num, int id) {
    if (!cell) return;
    cell->gameObject().setActive(true);
    cell->InitCell(num, id);
    ObjectiveCells.push_back(cell);
}

void ObjectiveController::addTemplateCell(int num, int id) {
    GameObject& copy = engine().instantiate(objectiveCellTemplate);
    Transform& parent = ObjectiveCellParent ? ObjectiveCellParent->transform() : transform();
    copy.transform().setParent(&parent, false);
    ObjectiveCell* cell = copy.getComponent<ObjectiveCell>();
    if (!cell) cell = &copy.addComponent<ObjectiveCell>();
    cell->InitCell(num, id);
    ObjectiveCells.push_back(cell);
}

void ObjectiveController::spreadCells() {
    const float width = (endRegion - startRegion) / static_cast<float>(ObjectiveCells.size());
    for (std::size_t k = 0; k < ObjectiveCells.size(); ++k)
        setAnchoredX(ObjectiveCells[k]->transform(), startRegion + width * static_cast<float>(k) + width / 2.0f);
}

// Cells are placed in the coordinates of the cell parent, whatever object actually holds them.
void ObjectiveController::setAnchoredX(Transform& cell, float x) const {
    Transform* parent = ObjectiveCellParent ? &ObjectiveCellParent->transform() : nullptr;
    if (!parent || cell.parent() == parent) {
        Vector3 local = cell.localPosition();
        local.x = x;
        cell.setLocalPosition(local);
        return;
    }
    Vector3 anchored = parent->inverseTransformPoint(cell.position());
    anchored.x = x;
    cell.setPosition(parent->transformPoint(anchored));
}
