/*
 * Runs the level map from static requests that outlive the scene: a marker move, a play dialog, a
 * star count. Its update waits for FinishedSetup before it moves the marker, takes the back key,
 * places the view or opens the dialog. Without a pending unlock the view is placed once; with one,
 * it follows the walking marker frame by frame until MoveSquirrelIcon reports the end. SetViewY
 * moves the view, camera, map content and background together, so vertical scrolling should go
 * through it. The dialog shows the queued level, and PlayGame makes that level current before
 * loading the game scene.
 */
#include "scenes/levelmap/LevelSelectScene.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "ads/ThirdPartyLibs.h"
#include "audio/AudioHelper.h"
#include "audio/AudioManager.h"
#include "hud/ObjectiveController.h"
#include "level/GameStat.h"
#include "level/GlobalData.h"
#include "level/SavedKeys.h"
#include "pieces/MovingQueue.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Text.h"
#include "scenes/front/FakeLoadingController.h"
#include "scenes/front/MenuMusic.h"
#include "scenes/levelmap/LevelSelectSetup.h"
#include "scenes/levelmap/SelectLevel.h"

float LevelSelectScene::maxCam = 101.0f;
float LevelSelectScene::minCam = -1.0f;
int LevelSelectScene::StarCounter = 0;
bool LevelSelectScene::needUpdateStarCounterDisplay = false;
bool LevelSelectScene::FinishedSetup = false;
int LevelSelectScene::QueuedLevel = 0;
int LevelSelectScene::QueuedStar = 0;
bool LevelSelectScene::needShowPlayDialog = false;
ObjectRef LevelSelectScene::NewButton;
ObjectRef LevelSelectScene::LastButton;
ObjectRef LevelSelectScene::HighestButton;
int LevelSelectScene::NewUnlockedLevel = -1;
bool LevelSelectScene::OpenedByLastWin = false;
bool LevelSelectScene::needUpdateMoveSquirrelIcon = false;
int LevelSelectScene::LastVisit = -1;
Vector3 LevelSelectScene::LastVisitLoc;

namespace {
// Added wherever the marker is put at a level, so that it stands above the button.
const Vector3 kMarkerOffset{0.0f, LevelSelectScene::MARKER_HEIGHT, 0.0f};
}  // namespace

// Repeats the initial values given above; a static added there needs its line here as well.
void LevelSelectScene::Reset() {
    maxCam = 101.0f;
    minCam = -1.0f;
    StarCounter = 0;
    needUpdateStarCounterDisplay = false;
    FinishedSetup = false;
    QueuedLevel = 0;
    QueuedStar = 0;
    needShowPlayDialog = false;
    NewButton = LastButton = HighestButton = ObjectRef();
    NewUnlockedLevel = -1;
    OpenedByLastWin = false;
    needUpdateMoveSquirrelIcon = false;
    LastVisit = -1;
    LastVisitLoc = {};
    LevelSelectSetup::BtnCounter = 0;
}

void LevelSelectScene::start() {
    LevelSelectSetup::ResetAllValue();
    GlobalData::LoadLevelData(engine());
    // The view is placed anew on each visit, once FinishedSetup lets update get that far.
    FinishedPositioning = false;
    MenuMusic::SwitchTo(*this);
    if (ThirdPartyLibs::instance) ThirdPartyLibs::instance->ShowBanner();
}

void LevelSelectScene::onDestroy() {
    // The other scenes are laid out for a camera at the origin.
    const Vector3 camera = engine().camera().position();
    engine().camera().setPosition({camera.x, 0.0f, camera.z});
}

void LevelSelectScene::update() {
    if (FinishedSetup) {
        // Handled before FinishPositioning, which reads FinishedMoveSquirrelIcon: if that were
        // still true from before the walk, the positioning would end at once and the view would
        // not follow the marker.
        if (needUpdateMoveSquirrelIcon) {
            needUpdateMoveSquirrelIcon = false;
            startSequence(MoveSquirrelIcon());
        }
        // Under an open interstitial the game gets no keys.
        if (engine().input().backKeyDown() && engine().time().timeScale() > 0.0f) {
            // The back key closes an open dialog first and leaves the map only when none is
            // showing. This close is immediate, without the shrinking of ClosePlayDialog.
            if (PlayDialogShowing()) {
                AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupClose);
                ConfirmPlayMenu->setActive(false);
            } else {
                GoToHomeScene();
            }
        }
        if (!FinishedPositioning) FinishPositioning();
    }
    // A request made before the map is ready stays queued. It comes after the positioning because
    // ShowPlayDialog puts the menu at the camera's height.
    if (needShowPlayDialog && FinishedSetup) {
        needShowPlayDialog = false;
        ShowPlayDialog();
    }
    UpdateStarCounterDisplay();
}

void LevelSelectScene::UpdateStarCounterDisplay() {
    if (!needUpdateStarCounterDisplay) return;
    // Several AddStar calls within a frame lead to a single text update.
    needUpdateStarCounterDisplay = false;
    if (StarCounterDisplay) StarCounterDisplay->text = std::to_string(StarCounter);
}

SelectLevel* LevelSelectScene::ButtonOf(const ObjectRef& ref) {
    GameObject* obj = ref.get();
    return obj ? obj->getComponent<SelectLevel>() : nullptr;
}

Sequence LevelSelectScene::MoveSquirrelIcon() {
    SelectLevel* target = ButtonOf(NewButton);
    // Leaving here keeps FinishedMoveSquirrelIcon as it was, so a missing button or marker does
    // not make FinishPositioning wait for a walk that never starts.
    if (!target || !MovingIcon) co_return;
    // Without a last button the marker walks from where it already stands.
    if (SelectLevel* from = ButtonOf(LastButton))
        MovingIcon->transform().setPosition(from->transform().position() + kMarkerOffset);
    FinishedMoveSquirrelIcon = false;
    if (auto* queue = MovingIcon->getComponent<MovingQueue>())
        queue->moveTo(target->transform().position() + kMarkerOffset, MARKER_MOVE_SECONDS, {});
    if (OpenedByLastWin) {
        target->ShowLock(false);
        startSequence(CelebrateOpenedLevel(NewButton));
    }
    // Footsteps while the marker walks; the level opens as it arrives.
    for (int step = 0; step < MARKER_STEPS; ++step) {
        AudioHelper::PlayOneShot(engine(), &AudioManager::sfxMarkerStep);
        co_await waitSeconds(MARKER_MOVE_SECONDS / MARKER_STEPS);
    }
    // Four steps of 0.25 s fill the 1.0 s walk; the remaining 0.1 s lets the view follow the
    // marker to its resting place before the move counts as finished.
    co_await waitSeconds(MARKER_WAIT_SECONDS - MARKER_MOVE_SECONDS);
    FinishedMoveSquirrelIcon = true;
}

// Runs beside MoveSquirrelIcon and waits as long as the marker walks, so the lock breaks on
// arrival. It takes a reference instead of a pointer and looks the button up after the wait, when
// the map may have gone.
Sequence LevelSelectScene::CelebrateOpenedLevel(ObjectRef button) {
    co_await waitSeconds(MARKER_MOVE_SECONDS);
    SelectLevel* opened = ButtonOf(button);
    if (!opened) co_return;
    BreakLock(*opened);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxUnlock);
    if (ButtonPopClip) {
        auto* pop = opened->gameObject().getComponent<Animator>();
        // The Animator is added on first need and holds the pop clip from then on.
        if (!pop) {
            pop = &opened->gameObject().addComponent<Animator>();
            pop->addClip(ButtonPopClip);
        }
        pop->play(ButtonPopClip->name);
    }
    if (MarkerBody)
        if (auto* hop = MarkerBody->getComponent<Animator>()) hop->play("MarkerHop");
}

void LevelSelectScene::BreakLock(SelectLevel& button) {
    // The shards start at the lock icon, or at the button's centre if it has no icon; the burst
    // starts at the button either way.
    const Vector3 lockAt = button.LockIcon ? button.LockIcon->transform().position() : button.transform().position();
    button.ShowLock(true);
    for (const Template& shard : LockShardTemplates) PlayOnce(shard, button.transform(), lockAt);
    PlayOnce(OpenedBurstTemplate, button.transform(), button.transform().position());
}

// An effect that plays once where it is put and removes itself: its motion is an offset from there.
void LevelSelectScene::PlayOnce(const Template& effect, Transform& parent, const Vector3& at) {
    if (!effect) return;
    GameObject& obj = engine().instantiate(effect);
    obj.transform().setParent(&parent, true);
    obj.transform().setPosition(at);
    if (auto* motion = obj.getComponent<Animator>()) motion->play();
}

// Called in each frame until FinishedPositioning is set. With no unlock pending it finishes in one
// call: the marker goes to the last visited level, else to the highest button, else stays put, and
// the view goes to the marker.
void LevelSelectScene::FinishPositioning() {
    if (NewUnlockedLevel == -1) {
        if (MovingIcon) {
            SelectLevel* highest = ButtonOf(HighestButton);
            if (LastVisit != -1) MovingIcon->transform().setPosition(LastVisitLoc + kMarkerOffset);
            else if (highest) MovingIcon->transform().setPosition(highest->transform().position() + kMarkerOffset);
            SetViewY(MovingIcon->transform().position().y);
        }
        FinishedPositioning = true;
        ApplyBackgroundRule();
        return;
    }
    if (MovingIcon) SetViewY(MovingIcon->transform().position().y);
    FinishedPositioning = FinishedMoveSquirrelIcon;
    ApplyBackgroundRule();
    if (FinishedPositioning) {
        // Cleared only after the walk, since a value of -1 would switch the next call to the
        // branch above and put the marker back at an older place. The reached level becomes the
        // last visit.
        NewUnlockedLevel = -1;
        if (SelectLevel* reached = ButtonOf(NewButton)) LastVisit = reached->ID;
    }
}

float LevelSelectScene::ViewY() const { return transform().position().y; }

void LevelSelectScene::SetViewY(float y) {
    const Vector3 at = transform().position();
    // With the initial limits of -1 and 101, a marker at 150 leaves the view at 101.
    const float v = std::clamp(y, minCam, maxCam);
    transform().setPosition({at.x, v, at.z});
    const Vector3 camera = engine().camera().position();
    engine().camera().setPosition({camera.x, v, camera.z});
    if (MapContent) {
        // The content keeps its world place: its own offset cancels the view's.
        const Vector3 content = MapContent->transform().position();
        MapContent->transform().setPosition({content.x, 0.0f, content.z});
    }
    // Comes last, because the rule reads the view's new height.
    ApplyBackgroundRule();
}

// The background follows the view plus a share of maxBg - minBg that grows with the height. With
// limits -1 and 101, a view at 50 gives t = 51 / 102 = 0.5; a difference of -10 then puts the
// background at 45. The limits must differ, or t divides by zero.
void LevelSelectScene::ApplyBackgroundRule() {
    if (!BackgroundContainer) return;
    const float v = ViewY();
    const float t = (v - minCam) / (maxCam - minCam);
    const Vector3 at = BackgroundContainer->transform().position();
    BackgroundContainer->transform().setPosition({at.x, v + t * (maxBg - minBg), at.z});
}

void LevelSelectScene::GoToHomeScene() { engine().loadScene("HomeScene"); }

void LevelSelectScene::PlayGame() {
    GlobalData::SetCurrentLevel(QueuedLevel);
    FakeLoadingController::AsyncLoadScene(engine(), "GameScene");
}

bool LevelSelectScene::PlayDialogShowing() const { return ConfirmPlayMenu && ConfirmPlayMenu->activeSelf(); }

void LevelSelectScene::ShowPlayDialog() {
    if (LevelText) {
        char title[32];
        // Pads to two digits: 7 becomes "Level 07", while 120 stays "Level 120".
        std::snprintf(title, sizeof title, "Level %02d", QueuedLevel);
        LevelText->text = title;
    }
    // Two queued stars light the first two and switch the third off, which also clears what an
    // earlier level left showing.
    for (int i = 0; i < 3; ++i)
        if (GameObject* star = HighestStars[static_cast<std::size_t>(i)]) star->setActive(i < QueuedStar);
    if (BestScoreText) {
        const int best = engine().store().getInt(SavedKeys::LevelHighScore(QueuedLevel));
        BestScoreText->text = best > 0 ? "Best " + std::to_string(best) : std::string();
    }
    // The level is looked up with count first, as indexing a standard map would add an empty entry
    // for a missing one.
    if (GameStat::Instance && GlobalData::LevelSetting2.count(QueuedLevel))
        GameStat::Instance->SetObjective(GlobalData::LevelSetting2[QueuedLevel]);
    if (taskObjectiveController) taskObjectiveController->InitObjectives();
    if (!ConfirmPlayMenu) return;
    ConfirmPlayMenu->setActive(true);
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupOpen);
    const Vector3 at = ConfirmPlayMenu->transform().position();
    ConfirmPlayMenu->transform().setPosition({at.x, engine().camera().position().y, at.z});
    if (ConfirmPlayPopup) {
        // A closing tween may still be running; left alone, it would shrink the popup again and
        // hide the menu at its end.
        engine().tweens().cancelAll(*ConfirmPlayPopup);
        ConfirmPlayPopup->transform().setLocalScale({0.0f, 0.0f, 0.0f});
        engine().tweens().scale(*ConfirmPlayPopup, {1.0f, 1.0f, 1.0f}, POPUP_SECONDS, Ease::OutBack);
    }
}

void LevelSelectScene::ClosePlayDialog() {
    AudioHelper::PlayOneShot(engine(), &AudioManager::sfxPopupClose);
    if (!ConfirmPlayPopup) {
        if (ConfirmPlayMenu) ConfirmPlayMenu->setActive(false);
        return;
    }
    // The menu stays active until the popup has shrunk, so PlayDialogShowing remains true for that
    // half second. The callback captures the menu pointer by value and does not depend on this
    // controller.
    GameObject* menu = ConfirmPlayMenu;
    engine().tweens().cancelAll(*ConfirmPlayPopup);
    engine().tweens().scale(*ConfirmPlayPopup, {0.0f, 0.0f, 0.0f}, POPUP_SECONDS, Ease::InBack).setOnComplete([menu] {
        if (menu) menu->setActive(false);
    });
}

void LevelSelectScene::AddStar(int s) {
    StarCounter += s;
    needUpdateStarCounterDisplay = true;
}

// Static, so a level can be queued without a map controller; a later update opens the dialog. The
// cap turns a request for 121 into 120, and the stars are read for the capped level.
void LevelSelectScene::InitPlayDialog(Engine& engine, int level) {
    needShowPlayDialog = true;
    QueuedLevel = std::min(level, MAXLEVEL);
    QueuedStar = engine.store().getInt(SavedKeys::LevelStar(QueuedLevel));
}
