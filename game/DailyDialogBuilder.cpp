/*
 * Builds the daily puzzle's button and the dialog it opens. buildDailyPuzzle makes the goals
 * object first, then the hidden dialog, then the button whose press calls Show. The day, best and
 * streak texts start empty, and DailyDialog gets pointers to them, to the stars and to the
 * objective panel. The press callbacks hold the dialog by reference, so it must live as long as
 * its buttons.
 */
#include "game/DailyDialogBuilder.h"

#include <string>

#include "audio/DucksMusic.h"

#include "game/FrontUi.h"
#include "game/HudBuilder.h"
#include "game/UiElements.h"
#include "level/GameStat.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/front/DailyDialog.h"

namespace {

constexpr float kDialogDepth = -90.0f;  // reference pixels in front of the home screen
// The calendar sits on the button's left end, standing a little out of it.
constexpr float kBadgeInset = 12.0f;
constexpr float kBadgeRise = 16.0f;

void buildStars(Engine& engine, DailyDialog& dialog, Transform& popup) {
    for (int i = 0; i < 3; ++i) {
        // The three stars stand at x -90, 0 and 90, with the middle one 12 pixels higher than its
        // neighbours.
        const float x = (static_cast<float>(i) - 1.0f) * 90.0f;
        const float y = i == 1 ? 92.0f : 80.0f;
        Image& slot = addUiImage(engine, "DailyStarSlot-" + std::to_string(i + 1), popup, {x, y}, "VictoryStarEmpty");
        // The dialog gets the full star alone, not its slot: with the star hidden, the empty slot
        // still shows. Slot names count from 1, while Stars is indexed from 0.
        dialog.Stars[static_cast<std::size_t>(i)] =
            &addUiImage(engine, "DailyStar", slot.transform(), {}, "VictoryStar").gameObject();
    }
}

DailyDialog& buildDialog(Engine& engine, Transform& canvas) {
    // The shade is the dialog's root: the popup hangs under it, and the DailyDialog script sits on
    // it.
    GameObject& menu = addShade(engine, "DailyMenu", canvas, {0.0f, 0.0f, kDialogDepth}, 0.6f).gameObject();
    menu.addComponent<DucksMusic>();
    auto& dialog = menu.addComponent<DailyDialog>();
    GameObject& popup = addUiImage(engine, "DailyPopup", menu.transform(), {}, "PopupPanel").gameObject();
    dialog.Menu = &menu;
    dialog.Popup = &popup;
    Transform& panel = popup.transform();
    addUiText(engine, "DailyTitle", panel, {0.0f, 153.0f}, "Daily puzzle", 36);
    buildStars(engine, dialog, panel);
    dialog.DayText = &addInkText(engine, "DailyDay", panel, {0.0f, 30.0f}, "", kTextSize);
    dialog.BestText = &addInkText(engine, "DailyBest", panel, {0.0f, 0.0f}, "", kTextSize);
    dialog.StreakText = &addInkText(engine, "DailyStreak", panel, {0.0f, -30.0f}, "", kTextSize);
    dialog.Objectives =
        &buildObjectivePanel(engine, panel, "DailyObjectivePanel", {0.0f, -88.0f}, -150.0f, 150.0f, kInkOnLight);
    addPressable(engine, "DailyPlay", panel, {0.0f, -170.0f}, "ButtonGreen", "Play", 180, 78,
                 [&dialog] { dialog.Play(); });
    addPressable(engine, "DailyClose", panel, {182.0f, 212.0f}, "ButtonClose", "", 72, 72,
                 [&dialog] { dialog.Close(); });
    // Everything the dialog shows hangs under this object, so one call hides it all until the
    // dialog is opened.
    menu.setActive(false);
    return dialog;
}

}  // namespace

DailyDialog& buildDailyPuzzle(Engine& engine, Transform& canvas, Vector3 at, float width, float height) {
    // The dialog's objective panel reads the goals from a statistics object of its own.
    addUiObject(engine, "DailyGoals", canvas, {}).addComponent<GameStat>();
    DailyDialog& dialog = buildDialog(engine, canvas);
    Button& button = addPressable(engine, "DailyButton", canvas, at, "ButtonDailyWide", "Daily puzzle", width, height,
                                  [&dialog] { dialog.Show(); });
    // The position counts from the button's centre: at a width of 260, x is -130 + 12 = -118.
    addUiImage(engine, "DailyBadge", button.transform(), {-width / 2.0f + kBadgeInset, kBadgeRise}, "DailyBadge");
    return dialog;
}
