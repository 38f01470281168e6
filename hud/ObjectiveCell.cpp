/*
 * Shows one objective's picture, number and outcome on whichever of its widgets are set, passing
 * over the missing ones. The panel's controller fills the cell first, then feeds it counts and
 * finally a verdict.
 */
#include "hud/ObjectiveCell.h"

#include <string>
#include <utility>

#include "level/GlobalData.h"
#include "level/LevelGrid.h"
#include "level/MonsterType.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"

void ObjectiveCell::InitCell(int num, int id) {
    ObjectiveID = id;
    if (info) info->text = std::to_string(num);
    if (image && id >= 0 && static_cast<std::size_t>(id) < ObjectSprites.size()) image->sprite = ObjectSprites[id];
    // The crystal objective replaces the picture chosen by id with the level's first crystal
    // colour; a colour outside CrystalSprites leaves that picture in place.
    if (image && id == CRYSTAL && !CrystalSprites.empty()) {
        const int colour =
            LevelGrid::FirstCrystalColour(engine(), GlobalData::GetCurrentLevel(), kBoardRows, kBoardColumns);
        if (colour >= 0 && static_cast<std::size_t>(colour) < CrystalSprites.size())
            image->sprite = CrystalSprites[static_cast<std::size_t>(colour)];
    }
}

// With split, 3 of 10 reads "3/10"; without it maxnum is ignored.
void ObjectiveCell::SetNumber(int num, bool split, int maxnum) {
    if (!info) return;
    std::string shown = std::to_string(num);
    if (split) {
        shown.push_back('/');
        shown.append(std::to_string(maxnum));
    }
    info->text = std::move(shown);
}

void ObjectiveCell::SetFinalState(bool state, bool hidenumber) {
    // RefreshObjective skips finalized cells, so the mark's pop and sound do not repeat on later
    // refreshes.
    Finalized = true;
    if (info) info->gameObject().setActive(!hidenumber);
    if (infoIcon) {
        infoIcon->gameObject().setActive(true);
        infoIcon->sprite = state ? SpritePassed : SpriteFailed;
        if (auto* animator = infoIcon->gameObject().getComponent<Animator>()) animator->play("MarkPop");
    }
}

void ObjectiveCell::Bounce() {
    if (auto* animator = gameObject().getComponent<Animator>()) animator->play("CellBounce");
    if (!info) return;
    if (auto* animator = info->gameObject().getComponent<Animator>()) animator->play("CountPop");
}
