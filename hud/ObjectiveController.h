#pragma once

#include <vector>

#include "platform/Script.h"
#include "platform/Template.h"
#include "platform/Vector3.h"

class GameObject;
class ObjectiveCell;
class Transform;

// An objective panel: one cell per objective of the level that GameStat::Instance holds. The
// score and egg cells are fixed parts of the panel; the other cells are made from the template.
class ObjectiveController : public Script {
public:
    static constexpr Vector3 kNoCellCollectPos{0.0f, 4.0f, -5.0f};

    ObjectiveCell* ScoreObjective = nullptr;
    ObjectiveCell* EggObjective = nullptr;
    GameObject* ObjectiveCellParent = nullptr;
    Template objectiveCellTemplate;
    std::vector<ObjectiveCell*> ObjectiveCells;
    float startRegion = 0.0f;
    float endRegion = 0.0f;

    void InitObjectives();
    void RefreshObjective(bool hideNumber);
    void FinalizeAllObjective();
    // Where the cell of resource id shows on the screen, in the world: a flight lands there.
    Vector3 GetObjectiveCollectPos(int id);
    // The cell of resource id bounces, as a piece lands on it.
    void BounceCell(int id);

private:
    ObjectiveCell* cellOf(int id) const;
    bool isFixedCell(const ObjectiveCell* cell) const;
    void clearCells();
    void addFixedCell(ObjectiveCell* cell, int num, int id);
    void addTemplateCell(int num, int id);
    void spreadCells();
    void setAnchoredX(Transform& cell, float x) const;
};
