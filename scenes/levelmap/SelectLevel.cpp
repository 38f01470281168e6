/*
 * Fills in a level button from the saved progress and handles its press. SetLevel() also reports
 * to the static fields of LevelSelectScene, which gather the star total and the buttons of
 * interest while the segments number their buttons. A press goes from OnPress() to Select(), which
 * saves the level before asking for its dialog.
 */
#include "scenes/levelmap/SelectLevel.h"

#include <string>

#include "level/SavedKeys.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "platform/Text.h"
#include "scenes/levelmap/LevelSelectScene.h"

namespace {
constexpr Color kOpenNumber{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kLockedNumber{0.75f, 0.75f, 0.8f, 1.0f};
}  // namespace

Button* SelectLevel::button() const { return gameObject().getComponent<Button>(); }

// The answer comes from the button's interactable flag, which SetLevel() writes, so a later
// ShowLock() does not change it.
bool SelectLevel::IsUnlocked() const {
    const Button* b = button();
    return b && b->interactable;
}

void SelectLevel::SetLevel(int id) {
    ID = id;
    if (MapName) MapName->text = std::to_string(ID);
    if (ID == LevelSelectScene::LastVisit) LevelSelectScene::LastVisitLoc = transform().position();
    if (LevelSelectScene::NewUnlockedLevel != -1) {
        // When level 8 is newly unlocked, button 7 becomes LastButton and button 8 NewButton.
        if (ID + 1 == LevelSelectScene::NewUnlockedLevel) LevelSelectScene::LastButton = ObjectRef(&gameObject());
        if (ID == LevelSelectScene::NewUnlockedLevel) LevelSelectScene::NewButton = ObjectRef(&gameObject());
    }
    // Level 1 is open even when the store has no entry for it.
    const bool unlocked = engine().store().getInt(SavedKeys::LevelUnlocked(ID)) == 1 || ID == 1;
    if (Button* b = button()) b->interactable = unlocked;
    ShowLock(unlocked);
    if (!unlocked) {
        if (StarContainer) StarContainer->setActive(false);
        return;
    }
    if (StarContainer) StarContainer->setActive(true);
    // Each open button overwrites the one before, so this ends at the highest open level only
    // because numbers are given out in rising order.
    LevelSelectScene::HighestButton = ObjectRef(&gameObject());
    const int stars = engine().store().getInt(SavedKeys::LevelStar(ID));
    LevelSelectScene::AddStar(stars);
    for (int i = 0; i < 3; ++i)
        if (GameObject* star = Stars[static_cast<std::size_t>(i)]) star->setActive(i < stars);
}

void SelectLevel::ShowLock(bool unlocked) {
    if (Face) Face->sprite = unlocked ? UnlockedSprite : LockedSprite;
    if (LockIcon) LockIcon->setActive(!unlocked);
    if (MapName) MapName->color = unlocked ? kOpenNumber : kLockedNumber;
}

void SelectLevel::Select() {
    engine().store().setInt(SavedKeys::LAST_VISITED_LEVEL, ID);
    LevelSelectScene::LastVisit = ID;
    LevelSelectScene::InitPlayDialog(engine(), ID);
}

void SelectLevel::OnPress() {
    if (pressIsDrag && pressIsDrag()) return;
    Select();
}
