#include "game/DailyDialogBuilder.h"

#include <string>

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
constexpr Vector3 kButtonPos{0.0f, 42.0f};
constexpr Vector3 kBadgePos{-96.0f, 22.0f};

void buildStars(Engine& engine, DailyDialog& dialog, Transform& popup) {
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 90.0f;
        const float y = i == 1 ? 92.0f : 80.0f;
        Image& slot = addUiImage(engine, "DailyStarSlot-" + std::to_string(i + 1), popup, {x, y}, "VictoryStarEmpty");
        dialog.Stars[static_cast<std::size_t>(i)] =
            &addUiImage(engine, "DailyStar", slot.transform(), {}, "VictoryStar").gameObject();
    }
}

DailyDialog& buildDialog(Engine& engine, Transform& canvas) {
    GameObject& menu = addShade(engine, "DailyMenu", canvas, {0.0f, 0.0f, kDialogDepth}, 0.6f).gameObject();
    auto& dialog = menu.addComponent<DailyDialog>();
    GameObject& popup = addUiImage(engine, "DailyPopup", menu.transform(), {}, "PopupPanel").gameObject();
    dialog.Menu = &menu;
    dialog.Popup = &popup;
    Transform& panel = popup.transform();
    addUiText(engine, "DailyTitle", panel, {0.0f, 153.0f}, "Daily puzzle", 36);
    buildStars(engine, dialog, panel);
    dialog.DayText = &addUiText(engine, "DailyDay", panel, {0.0f, 26.0f}, "", 24);
    dialog.BestText = &addUiText(engine, "DailyBest", panel, {0.0f, 0.0f}, "", 22);
    dialog.StreakText = &addUiText(engine, "DailyStreak", panel, {0.0f, -24.0f}, "", 22);
    dialog.Objectives = &buildObjectivePanel(engine, panel, "DailyObjectivePanel", {0.0f, -82.0f}, -150.0f, 150.0f);
    addPressable(engine, "DailyPlay", panel, {0.0f, -165.0f}, "ButtonGreen", "Play", 180, 64,
                 [&dialog] { dialog.Play(); });
    addPressable(engine, "DailyClose", panel, {182.0f, 212.0f}, "ButtonClose", "", 72, 72,
                 [&dialog] { dialog.Close(); });
    menu.setActive(false);
    return dialog;
}

}  // namespace

DailyDialog& buildDailyPuzzle(Engine& engine, Transform& canvas) {
    // The dialog's objective panel reads the goals from a statistics object of its own.
    addUiObject(engine, "DailyGoals", canvas, {}).addComponent<GameStat>();
    DailyDialog& dialog = buildDialog(engine, canvas);
    Button& button = addPressable(engine, "DailyButton", canvas, kButtonPos, "ButtonDaily", "Daily puzzle", 180, 64,
                                  [&dialog] { dialog.Show(); });
    // The calendar sticks out of the button's corner: the label keeps the middle.
    addUiImage(engine, "DailyBadge", button.transform(), kBadgePos, "DailyBadge");
    return dialog;
}
