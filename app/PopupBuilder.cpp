/*
 * Builds the overlay UI of the game scene: a dimming shade, the pause button, and the pause,
 * victory, failure and rating popups. buildPopups runs the four builders in turn; they create
 * hidden panels through addPopup, hang texts and buttons under them, and store the pointers in the
 * GameSceneController, which reaches the UI through those fields. The button handlers capture that
 * controller by reference, so it has to outlive the buttons. Stacking is by local z: the shade at
 * -0.5, the popups and the banner at -1, the rating popup at -2.
 */
#include "app/PopupBuilder.h"

#include "app/UiElements.h"

#include <functional>
#include <memory>
#include <string>

#include "hud/ObjectiveController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/game/GameSceneController.h"

namespace {

// The label is a child at the button's own origin, so it stays centred on the button wherever the
// button is placed. The handler is taken by value and moved into the component, which then owns
// the captures.
void addButton(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
               const std::string& label, std::function<void()> onClick) {
    GameObject& obj = addUiObject(engine, name, parent, localPosition);
    obj.addComponent<Image>().sprite = engine.sprites().get("Button");
    obj.addComponent<Button>().onClick = std::move(onClick);
    addUiText(engine, "Label", obj.transform(), {}, label, 24);
}

// Returns the panel already inactive. The builders add children to it afterwards, so hiding it
// first does not get in their way, and nothing shows until someone activates the panel.
GameObject& addPopup(Engine& engine, const std::string& name, Transform& canvas, const std::string& title) {
    GameObject& popup = addUiObject(engine, name, canvas, {0.0f, 0.0f, -1.0f});
    popup.addComponent<Image>().sprite = engine.sprites().get("PopupPanel");
    addUiText(engine, "Title", popup.transform(), {0.0f, 150.0f}, title, 36);
    popup.setActive(false);
    return popup;
}

// One uniform scale track with three keys: from 0 it grows to 1.2 at 70% of the length, then
// settles at 1. With 0.6 seconds the peak comes at 0.42 s. The result is handed out as const,
// since animators may share a clip.
std::shared_ptr<const AnimationClip> scaleInClip(const std::string& name, float seconds) {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = name;
    clip->length = seconds;
    AnimationClip::Track grow;
    grow.property = AnimationClip::Property::Scale;
    auto key = [](float time, float scale) {
        AnimationClip::Key k;
        k.time = time;
        k.value = {scale, scale, scale};
        return k;
    };
    grow.keys = {key(0.0f, 0.0f), key(seconds * 0.7f, 1.2f), key(seconds, 1.0f)};  // a little overshoot
    clip->tracks.push_back(grow);
    return clip;
}

void buildPause(Engine& engine, Transform& canvas, GameSceneController& flow) {
    GameObject& popup = addPopup(engine, "PausePopup", canvas, "Paused");
    addButton(engine, "ResumeButton", popup.transform(), {0.0f, 40.0f}, "Resume", [&flow] { flow.UnPauseGame(); });
    addButton(engine, "RestartButton", popup.transform(), {0.0f, -30.0f}, "Restart", [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {0.0f, -100.0f}, "Map", [&flow] { flow.BackToMenu(); });
    flow.PausePopup = &popup;
}

void buildVictory(Engine& engine, Transform& canvas, GameSceneController& flow) {
    // The banner hangs on the canvas rather than on the win popup, so the two can be shown at
    // different times.
    GameObject& banner = addUiObject(engine, "VictoryBanner", canvas, {0.0f, 120.0f, -1.0f});
    banner.addComponent<Image>().sprite = engine.sprites().get("VictoryBanner");
    banner.addComponent<Animator>().addClip(scaleInClip("Appear", 0.6f));
    addUiText(engine, "Caption", banner.transform(), {}, "Well done!", 40);
    banner.setActive(false);
    flow.VictoryBanner = &banner;

    GameObject& popup = addPopup(engine, "WinPopup", canvas, "Level Complete!");
    addUiText(engine, "ScoreCaption", popup.transform(), {0.0f, 20.0f}, "Score", 24);
    // The controller gets the text object itself, so the score can be written over the initial
    // "0".
    flow.VictoryScoreText = &addUiText(engine, "VictoryScore", popup.transform(), {0.0f, -10.0f}, "0", 32);
    // The offset (i - 1) * 70 puts the stars at x = -70, 0 and 70. Names count from 1, while the
    // controller's array counts from 0.
    for (int i = 0; i < 3; ++i) {
        // Hidden (scale 0) until its appear state plays.
        GameObject& star = addUiObject(engine, "VictoryStar-" + std::to_string(i + 1), popup.transform(),
                                     {(static_cast<float>(i) - 1.0f) * 70.0f, 80.0f, 0.0f});
        star.addComponent<Image>().sprite = engine.sprites().get("VictoryStar");
        star.transform().setLocalScale({0.0f, 0.0f, 0.0f});
        // Every star has an Animator of its own, so the stars can appear one after another. The
        // clip begins at scale 0, the same as the resting scale, so starting it causes no jump.
        star.addComponent<Animator>().addClip(scaleInClip("LevelStarAppear", 0.35f));
        flow.VictoryStars[static_cast<std::size_t>(i)] = &star;
    }
    addButton(engine, "NextButton", popup.transform(), {0.0f, -70.0f}, "Next", [&flow] { flow.NextLevel(); });
    addButton(engine, "RestartButton", popup.transform(), {-110.0f, -140.0f}, "Replay", [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {110.0f, -140.0f}, "Map", [&flow] { flow.BackToMenu(); });
    flow.WinPopup = &popup;
}

void buildFailure(Engine& engine, Transform& canvas, GameSceneController& flow, ObjectiveController* panel) {
    GameObject& popup = addPopup(engine, "LosePopup", canvas, "Level Failed");
    flow.FailureText = &addUiText(engine, "FailureReason", popup.transform(), {0.0f, 90.0f}, "", 30);
    if (panel) {
        // The panel already exists and is moved under the popup, so that it shows and hides with
        // it. Its position is set after the change of parent because it is relative to the new
        // one.
        panel->transform().setParent(&popup.transform(), false);
        panel->transform().setLocalPosition({0.0f, 10.0f, 0.0f});
    }
    // Stored even when null, so whoever reads this field has to allow for a level without a panel.
    flow.FailureCellController = panel;
    addButton(engine, "RestartButton", popup.transform(), {-110.0f, -120.0f}, "Retry", [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {110.0f, -120.0f}, "Map", [&flow] { flow.BackToMenu(); });
    flow.LosePopup = &popup;
}

void buildRating(Engine& engine, Transform& canvas, GameSceneController& flow) {
    GameObject& popup = addPopup(engine, "RatePopup", canvas, "Enjoying Linklings?");
    popup.transform().setLocalPosition({0.0f, 0.0f, -2.0f});  // in front of the victory popup
    addUiText(engine, "Question", popup.transform(), {0.0f, 60.0f}, "Tell us with a rating!", 24);
    addButton(engine, "RateButton", popup.transform(), {0.0f, -20.0f}, "Rate", [&flow] { flow.RateAction(); });
    addButton(engine, "LaterButton", popup.transform(), {0.0f, -90.0f}, "Later", [&flow] { flow.HideRatePopup(); });
    flow.RatePopup = &popup;
}

}  // namespace

// Has to run before the controller uses its popup fields, which are filled in here. The failure
// panel may be null; the lose popup is then built without it.
void buildPopups(Engine& engine, Transform& canvas, GameSceneController& flow, ObjectiveController* failurePanel) {
    // The shade lies behind the popups, and at 60% black the board still shows through it.
    GameObject& shade = addUiObject(engine, "BlackScreen", canvas, {0.0f, 0.0f, -0.5f});
    shade.addComponent<Image>().color = {0.0f, 0.0f, 0.0f, 0.6f};
    shade.setActive(false);
    flow.BlackScreen = &shade;
    addButton(engine, "PauseButton", canvas, {200.0f, -370.0f}, "II", [&flow] { flow.PauseGame(); });
    buildPause(engine, canvas, flow);
    buildVictory(engine, canvas, flow);
    buildFailure(engine, canvas, flow, failurePanel);
    buildRating(engine, canvas, flow);
}
