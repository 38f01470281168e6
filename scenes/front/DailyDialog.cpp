/*
 * Fills and animates the dialog for the day's puzzle. Show() installs the puzzle for today, writes
 * the texts, stars and objectives, and only then reveals the menu and grows the popup. Close()
 * shrinks the popup and hides the menu when the tween ends, and Play() makes the daily level
 * current and changes scene.
 */
#include "scenes/front/DailyDialog.h"

#include <string>

#include "daily/DailyLevels.h"
#include "daily/DailyRecord.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scenes/front/FakeLoadingController.h"

bool DailyDialog::Showing() const { return Menu && Menu->activeSelf(); }

void DailyDialog::Show() {
    const CalendarDate today = engine().calendar().today();
    const DailyPuzzle& puzzle = DailyLevels::Install(today);
    const KeyValueStore& store = engine().store();
    if (DayText) DayText->text = DailyPuzzle::LongName(today);
    const int best = DailyRecord::BestScore(store, today);
    if (BestText) BestText->text = best > 0 ? "Today's best " + std::to_string(best) : "Not won yet today";
    if (StreakText) StreakText->text = DailyRecord::StreakLine(DailyRecord::Streak(store, today));
    const int stars = DailyRecord::Stars(store, today);
    for (std::size_t i = 0; i < Stars.size(); ++i)
        if (Stars[i]) Stars[i]->setActive(static_cast<int>(i) < stars);
    // The objective row must reach GameStat before the objective cells are set up from it.
    if (GameStat::Instance) GameStat::Instance->SetObjective(puzzle.level.ObjectiveRow());
    if (Objectives) Objectives->InitObjectives();
    if (!Menu) return;
    Menu->setActive(true);
    if (!Popup) return;
    // A close may still be shrinking the popup; its completion would hide the menu that has just
    // reopened.
    engine().tweens().cancelAll(*Popup);
    Popup->transform().setLocalScale({0.0f, 0.0f, 0.0f});
    engine().tweens().scale(*Popup, {1.0f, 1.0f, 1.0f}, POPUP_SECONDS, Ease::OutBack);
}

void DailyDialog::Close() {
    GameObject* menu = Menu;
    // Without a popup there is no tween to wait for, so the menu is hidden at once.
    if (!Popup) {
        if (menu) menu->setActive(false);
        return;
    }
    engine().tweens().cancelAll(*Popup);
    engine().tweens().scale(*Popup, {0.0f, 0.0f, 0.0f}, POPUP_SECONDS, Ease::InBack).setOnComplete([menu] {
        if (menu) menu->setActive(false);
    });
}

void DailyDialog::Play() {
    // The puzzle was installed when the dialog opened; the day may have turned since, and the
    // player plays the puzzle they were shown.
    if (!DailyLevels::InstalledDay()) return;
    // The game scene reads the current level when it starts, so it is set before the change.
    GlobalData::SetCurrentLevel(GlobalData::DAILY_LEVEL);
    FakeLoadingController::AsyncLoadScene(engine(), "GameScene");
}
