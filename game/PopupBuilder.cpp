/*
 * Builds the game scene's popups once, up front, and leaves it to the scene controller to show
 * them. Each builder creates its objects, binds the buttons to calls on the controller and stores
 * pointers to whatever the controller must reach later. The shade, the banner and the popups start
 * inactive; the pause button alone is visible from the start. The button callbacks hold the
 * controller by reference, so it must outlive the buttons.
 */
#include "game/PopupBuilder.h"

#include "game/AnimationClips.h"
#include "game/FrontUi.h"
#include "game/HudBuilder.h"
#include "game/UiElements.h"

#include <functional>
#include <memory>
#include <string>

#include "audio/DucksMusic.h"
#include "hud/ObjectiveController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Image.h"
#include "platform/Text.h"
#include "scenes/game/GameSceneController.h"

namespace {

constexpr float kPopupDepth = HudLayout::kPopupDepth;

// A wide button: its face colour says what it does (green goes on, blue goes back), an icon
// at the left and the label beside it.
struct ButtonLook {
    const char* face;
    // May be null for a wide button, which then has its label centred; a round button needs an
    // icon.
    const char* icon;
};
// On the face, which stands a little above the middle of its picture (its darker edge is below).
constexpr Vector3 kIconPos{-60.0f, 6.0f};
// Shifted 22 to the right of the centred label's place to make room for the icon at the left.
constexpr Vector3 kLabelWithIconPos{22.0f, 6.0f};
constexpr Vector3 kLabelPos{0.0f, 6.0f};

void addButton(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
               const std::string& label, ButtonLook look, std::function<void()> onClick) {
    GameObject& obj = addUiObject(engine, name, parent, localPosition);
    obj.addComponent<Image>().sprite = engine.sprites().get(look.face);
    obj.addComponent<Button>().onClick = std::move(onClick);
    // The icon decides both this child and the label's position. The Later button passes null, so
    // it gets no Icon object and its label sits at x 0.
    if (look.icon) addUiImage(engine, "Icon", obj.transform(), kIconPos, look.icon);
    addUiText(engine, "Label", obj.transform(), look.icon ? kLabelWithIconPos : kLabelPos, label, kTextSize);
}

// A round button: its face, and its icon in place of a label.
constexpr Vector3 kRoundIconPos{0.0f, 2.0f};

GameObject& addRoundButton(Engine& engine, const std::string& name, Transform& parent, Vector3 localPosition,
                           ButtonLook look, std::function<void()> onClick) {
    GameObject& obj = addUiObject(engine, name, parent, localPosition);
    obj.addComponent<Image>().sprite = engine.sprites().get(look.face);
    obj.addComponent<Button>().onClick = std::move(onClick);
    // The icon name becomes a std::string here without a check, so it must not be null.
    addUiImage(engine, "Icon", obj.transform(), kRoundIconPos, look.icon);
    return obj;
}

// The centre of the button. With 60 pixels across, it reaches down to -328.5 and right to 240.
constexpr Vector3 kPauseButtonPos{210.0f, -298.5f};
// Brings a size of 72 down to 60, a factor of about 0.83.
constexpr float kPauseButtonScale = 60.0f / 72.0f;

// The common base of the four popups: panel, title and DucksMusic, switched off before it is
// returned. Callers add their contents to the inactive popup, so nothing shows while it is being
// put together.
GameObject& addPopup(Engine& engine, const std::string& name, Transform& canvas, const std::string& title) {
    GameObject& popup = addUiObject(engine, name, canvas, {0.0f, 0.0f, kPopupDepth - 1.0f});
    popup.addComponent<Image>().sprite = engine.sprites().get("PopupPanel");
    addUiText(engine, "Title", popup.transform(), {0.0f, 153.0f}, title, 36);
    popup.addComponent<DucksMusic>();
    popup.setActive(false);
    return popup;
}

void buildPause(Engine& engine, Transform& canvas, GameSceneController& flow) {
    GameObject& popup = addPopup(engine, "PausePopup", canvas, "Paused");
    // Stacked buttons stand 84 pixels apart, here at 50, -34 and -118; the victory and rating
    // popups keep the same step.
    addButton(engine, "ResumeButton", popup.transform(), {0.0f, 50.0f}, "Resume", {"ButtonGreen", "IconResume"},
              [&flow] { flow.UnPauseGame(); });
    addButton(engine, "RestartButton", popup.transform(), {0.0f, -34.0f}, "Restart", {"ButtonBlue", "IconRestart"},
              [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {0.0f, -118.0f}, "Map", {"ButtonBlue", "IconMenu"},
              [&flow] { flow.BackToMenu(); });
    // Closing the popup does the same as Resume, so the game cannot be left paused with its popup
    // gone.
    addRoundButton(engine, "CloseButton", popup.transform(), {182.0f, 212.0f}, {"RoundButtonRed", "IconClose"},
                   [&flow] { flow.UnPauseGame(); });
    flow.PausePopup = &popup;
}

void buildVictory(Engine& engine, Transform& canvas, GameSceneController& flow) {
    // The banner hangs on the canvas and not in the win popup, so the two can be shown and hidden
    // separately.
    GameObject& banner = addUiObject(engine, "VictoryBanner", canvas, {0.0f, 120.0f, kPopupDepth - 1.0f});
    banner.addComponent<Image>().sprite = engine.sprites().get("VictoryBanner");
    auto& bannerMotion = banner.addComponent<Animator>();
    bannerMotion.addClip(AnimationClips::Appear());
    // Once the leaving motion ends, the callback switches the banner off, ready to be activated
    // again.
    bannerMotion.addClip(AnimationClips::Leave([](GameObject& obj) { obj.setActive(false); }));
    addInkText(engine, "Caption", banner.transform(), {0.0f, 4.0f}, "Well done!", 40);
    banner.setActive(false);
    flow.VictoryBanner = &banner;

    GameObject& popup = addPopup(engine, "WinPopup", canvas, "Level Complete!");
    addInkText(engine, "ScoreCaption", popup.transform(), {0.0f, 26.0f}, "Score", kTextSize);
    // The "0" only fills the place until the controller writes the score through this pointer.
    flow.VictoryScoreText = &addInkText(engine, "VictoryScore", popup.transform(), {0.0f, -10.0f}, "0", 34);
    for (int i = 0; i < 3; ++i) {
        // A grey slot shows the stars not earned; the gold star is hidden (scale 0) until its
        // appear state plays. The middle star sits a little higher, as on a podium.
        const Vector3 at{(static_cast<float>(i) - 1.0f) * 84.0f, i == 1 ? 96.0f : 84.0f, 0.0f};
        // Object names count from 1 and the array from 0, so VictoryStar-1 is VictoryStars[0].
        // Slot and star share one position: (-84, 84), (0, 96) and (84, 84) for the three passes.
        addUiImage(engine, "VictoryStarSlot-" + std::to_string(i + 1), popup.transform(), at, "VictoryStarEmpty");
        GameObject& star = addUiObject(engine, "VictoryStar-" + std::to_string(i + 1), popup.transform(), at);
        star.addComponent<Image>().sprite = engine.sprites().get("VictoryStar");
        star.transform().setLocalScale({0.0f, 0.0f, 0.0f});
        star.addComponent<Animator>().addClip(AnimationClips::LevelStarAppear());
        // The loop writes indices 0 to 2, so VictoryStars needs at least three entries.
        flow.VictoryStars[static_cast<std::size_t>(i)] = &star;
    }
    // Slapped on beside the score when it beats the level's best.
    GameObject& best = addUiImage(engine, "NewBest", popup.transform(), {130.0f, 6.0f}, "NewBest").gameObject();
    // The tilt is set on the parent, so the label added below leans with the mark.
    best.transform().setLocalEulerAngles({0.0f, 0.0f, 10.0f});
    addUiText(engine, "Label", best.transform(), {0.0f, 1.0f}, "New best!", kTextSize);
    best.addComponent<Animator>().addClip(AnimationClips::NewBestPop());
    best.setActive(false);
    flow.NewBestMark = &best;
    addButton(engine, "NextButton", popup.transform(), {0.0f, -78.0f}, "Next", {"ButtonGreen", "IconNext"},
              [&flow] { flow.NextLevel(); });
    addButton(engine, "RestartButton", popup.transform(), {-95.0f, -162.0f}, "Replay", {"ButtonBlue", "IconRestart"},
              [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {95.0f, -162.0f}, "Map", {"ButtonBlue", "IconMenu"},
              [&flow] { flow.BackToMenu(); });
    flow.WinPopup = &popup;
}

// Takes over an objective panel that already exists instead of building one. The panel may be
// null, in which case the popup has only its reason text and buttons.
void buildFailure(Engine& engine, Transform& canvas, GameSceneController& flow, ObjectiveController* panel) {
    GameObject& popup = addPopup(engine, "LosePopup", canvas, "Level Failed");
    flow.FailureText = &addInkText(engine, "FailureReason", popup.transform(), {0.0f, 90.0f}, "", 32);
    if (panel) {
        panel->transform().setParent(&popup.transform(), false);
        // Set after the change of parent because the position is relative to the popup; z 0 puts
        // the panel at the popup's own depth.
        panel->transform().setLocalPosition({0.0f, 10.0f, 0.0f});
    }
    // Assigned outside the check, so without a panel the field becomes null and its users must
    // allow for that.
    flow.FailureCellController = panel;
    addButton(engine, "RestartButton", popup.transform(), {-95.0f, -162.0f}, "Retry", {"ButtonGreen", "IconRestart"},
              [&flow] { flow.RestartGame(); });
    addButton(engine, "MenuButton", popup.transform(), {95.0f, -162.0f}, "Map", {"ButtonBlue", "IconMenu"},
              [&flow] { flow.BackToMenu(); });
    flow.LosePopup = &popup;
}

void buildRating(Engine& engine, Transform& canvas, GameSceneController& flow) {
    GameObject& popup = addPopup(engine, "RatePopup", canvas, "Enjoying Linklings?");
    popup.transform().setLocalPosition({0.0f, 0.0f, kPopupDepth - 2.0f});  // in front of the victory popup
    addInkText(engine, "Question", popup.transform(), {0.0f, 64.0f}, "Tell us with a rating!", kTextSize);
    addButton(engine, "RateButton", popup.transform(), {0.0f, -20.0f}, "Rate", {"ButtonGreen", "IconRate"},
              [&flow] { flow.RateAction(); });
    addButton(engine, "LaterButton", popup.transform(), {0.0f, -104.0f}, "Later", {"ButtonBlue", nullptr},
              [&flow] { flow.HideRatePopup(); });
    flow.RatePopup = &popup;
}

}  // namespace

void buildPopups(Engine& engine, Transform& canvas, GameSceneController& flow, ObjectiveController* failurePanel) {
    // Smaller z is nearer the viewer: the shade at depth minus 0.5 lies behind the popups at minus
    // 1 and the rating prompt at minus 2.
    GameObject& shade =
        addShade(engine, "BlackScreen", canvas, {0.0f, 0.0f, kPopupDepth - 0.5f}, kShadeStrength).gameObject();
    shade.setActive(false);
    flow.BlackScreen = &shade;
    // Below and beside the board's bottom right corner, clear of it and 22 reference pixels above
    // the ad banner; 60 reference pixels across, drawn and pressed: 45 points on a phone 360
    // points wide.
    GameObject& pause = addRoundButton(engine, "PauseButton", canvas, kPauseButtonPos,
                                       {"RoundButtonOrange", "IconPause"}, [&flow] { flow.PauseGame(); });
    // Scaling the object shrinks the face and its child icon together.
    pause.transform().setLocalScale({kPauseButtonScale, kPauseButtonScale, kPauseButtonScale});
    buildPause(engine, canvas, flow);
    buildVictory(engine, canvas, flow);
    buildFailure(engine, canvas, flow, failurePanel);
    buildRating(engine, canvas, flow);
}
