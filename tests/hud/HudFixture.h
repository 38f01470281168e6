/*
 * Builds an engine with a statistics object, a canvas and the whole HUD for each test, and gives
 * the tests short helpers to fill in the statistics and read back what the cells show. Tests set
 * amounts with ask and collect, then build or refresh a panel, which takes its figures from the
 * shared statistics. The destructor resets the static GlobalData so that its state does not carry
 * over into the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "game/HudBuilder.h"
#include "hud/HUDController.h"
#include "hud/ObjectiveBanner.h"
#include "hud/ObjectiveCell.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/MonsterType.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

// The game scene's HUD as the scene builder lays it out, over statistics that a test fills in.
class HudFixture : public ::testing::Test {
protected:
    HudFixture()
        : stat(engine.createObject("Stats").addComponent<GameStat>()),
          canvas(createCanvas(engine, "Canvas")),
          parts(buildHud(engine, engine.createObject("GameScene"), canvas.transform())) {}

    ~HudFixture() override { GlobalData::Reset(); }

    void ask(int id, int amount) { stat.ObjectiveCount[id] = amount; }
    void collect(int id, int amount) { stat.VictimCount[id] = amount; }

    static const std::string& number(const ObjectiveCell& cell) { return cell.info->text; }
    static bool numberShown(const ObjectiveCell& cell) { return cell.info->gameObject().activeSelf(); }
    static bool markShown(const ObjectiveCell& cell) { return cell.infoIcon->gameObject().activeSelf(); }
    static const std::string& markName(const ObjectiveCell& cell) { return cell.infoIcon->sprite->name; }
    // Relative to the cell's own parent, so two results compare only between cells under the same
    // parent.
    static float anchoredX(const ObjectiveCell& cell) { return cell.transform().localPosition().x; }

    // What a reader of the scene sees under the cell parent: the cells whose objects are switched on,
    // from left to right.
    static std::vector<ObjectiveCell*> shownCells(const ObjectiveController& panel) {
        std::vector<ObjectiveCell*> shown;
        for (Transform* child : panel.ObjectiveCellParent->transform().children())
            if (auto* cell = child->gameObject().getComponent<ObjectiveCell>();
                cell && child->gameObject().activeSelf())
                shown.push_back(cell);
        // A stable sort keeps the child order for cells that stand at the same x.
        std::stable_sort(shown.begin(), shown.end(),
                         [](const ObjectiveCell* a, const ObjectiveCell* b) { return anchoredX(*a) < anchoredX(*b); });
        return shown;
    }

    static std::vector<int> idsOf(const std::vector<ObjectiveCell*>& cells) {
        std::vector<int> ids;
        ids.reserve(cells.size());
        for (const ObjectiveCell* cell : cells) ids.push_back(cell->ObjectiveID);
        return ids;
    }

    HUDController& hud() { return *parts.hud; }
    ObjectiveController& hudPanel() { return *parts.hudPanel; }

    // Members are initialised in the order declared here: the engine must come first because the
    // other three are created from it, and parts also needs the canvas.
    Engine engine;
    GameStat& stat;
    GameObject& canvas;
    HudParts parts;
};
